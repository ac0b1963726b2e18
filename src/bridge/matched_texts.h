// Host texts whose wording the user interface reads meaning from: the portrait refresh run stops
// on some, and the update client picks its wording by others. ui/src/host/matchedTexts.ts holds
// the fragments it looks for; a test runs these texts through that matching, so keep the two together.
#pragma once

namespace corvanel {

// The portrait lookup. A refresh run stops on these: they concern every lookup, not one character.
inline constexpr const char* kNoFolderText = "Choose a data folder first";
inline constexpr const char* kRankingUnreachablePrefix = "Nexon is unreachable: ";
inline constexpr const char* kRankingUnavailableText = "Rankings unavailable";
inline constexpr const char* kRankingUnexpectedText = "Rankings returned an unexpected response";

// The portrait lookup's failures of one character; a refresh run goes on past them.
inline constexpr const char* kRankingNameText = "Character names in the rankings contain only letters and digits";
inline constexpr const char* kPortraitInterruptedText = "Portrait download was interrupted";
inline constexpr const char* kNetworkSetupPrefix = "Network setup failed: ";

// The updater. Texts naming the signature or the public key read as a failed verification.
inline constexpr const char* kUpdateKeyMissingText =
    "No update public key is configured, so no package can be verified.";
inline constexpr const char* kUpdateKeyNotBase64Text = "The update public key is not valid Base64.";
inline constexpr const char* kUpdateKeyInvalidText = "The update public key is not a minisign public key.";
inline constexpr const char* kUpdateSignatureMalformedPrefix = "The update signature is malformed: ";
inline constexpr const char* kUpdateSignatureAlgorithmText = "The update signature uses an unknown algorithm.";
inline constexpr const char* kSignatureLibraryText = "The signature library could not start.";
inline constexpr const char* kUpdateSignatureOtherKeyPrefix = "The update signature was made with another key (key id ";
inline constexpr const char* kUpdateSignatureCommentText =
    "The update signature's trusted comment fails its global signature.";
inline constexpr const char* kUpdateSignatureMismatchText =
    "The update signature does not match the downloaded package.";

// The updater. Texts naming the network read as an unreachable update site.
inline constexpr const char* kUpdateNetworkErrorPrefix = "Network error while fetching ";
inline constexpr const char* kNetworkLibraryText = "the network library could not start.";

// The updater. Shown as they are, after the generic prefix.
inline constexpr const char* kNoUpdateReadyText = "No update is ready. Check for updates first.";

}  // namespace corvanel
