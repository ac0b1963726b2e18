// The fragments of host texts that carry meaning here: a portrait refresh run stops on the texts
// that concern every lookup, and the update client words a failure by what the updater's text
// names. The host writes those texts in src/bridge/matched_texts.h; matchedTexts.test.ts runs the
// host's own texts through the rules that use these fragments.

/** Lower case, found anywhere in the lower-cased message. */
export const STOPPING_FRAGMENTS = [
  "no internet",
  "unreachable",
  "rankings unavailable",
  "unexpected response",
  "data folder",
];

export const VERIFICATION_PATTERN = /pubkey|public key|signature/i;
// "timeout", "timedout", "time out", "timed out".
export const NETWORK_PATTERN = /network|dns|connect|error sending request|timed? ?out/i;
