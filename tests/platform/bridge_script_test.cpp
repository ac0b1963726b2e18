// The injected bridge script in the page's script engine, with a stand-in for WebKit's message
// handler that delivers what a reply of the host would.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "platform/bridge.h"

namespace corvanel::platform {
namespace {

// How the page's promise of one command ends when the handler's promise is `delivered`.
std::string outcome_of(const std::string& delivered) {
  JSCContext* js = jsc_context_new();
  const std::string stand_in = "var window = globalThis; window.webkit = { messageHandlers: { " +
                               std::string(kMessageHandlerName) + ": { postMessage: () => " + delivered + " } } };";
  const std::string call = R"JS(var outcome = "pending";
    corvanelHost.invoke("save_data", {}).then(
      (value) => { outcome = "value " + JSON.stringify(value); },
      (error) => { outcome = "error " + error.message; });)JS";
  std::string result;
  for (const std::string& script : {stand_in, bridge_script("k"), call, std::string("outcome")}) {
    JSCValue* value = jsc_context_evaluate(js, script.c_str(), -1);
    if (JSCException* exception = jsc_context_get_exception(js)) {
      result = std::string("exception ") + jsc_exception_get_message(exception);
      g_object_unref(value);
      break;
    }
    char* text = jsc_value_to_string(value);
    result = text;
    g_free(text);
    g_object_unref(value);
  }
  g_object_unref(js);
  return result;
}

TEST(BridgeScript, OnlyAJsonTextIsASuccess) {
  const std::string unreadable = "error " + std::string(kUnreadableAnswerText);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(Promise.resolve("null"))", "value null"},
      {R"(Promise.resolve("{\"folder\":\"\",\"json\":null}"))", R"(value {"folder":"","json":null})"},
      {R"(Promise.reject(new Error("Choose a data folder first")))", "error Choose a data folder first"},
      // What WebKit delivers for a reply it could not send as a text.
      {"Promise.resolve(undefined)", unreadable},
      {"Promise.resolve(null)", unreadable},
      {"Promise.resolve(5)", unreadable},
  };
  for (const auto& [delivered, expected] : cases) EXPECT_EQ(outcome_of(delivered), expected) << delivered;
}

}  // namespace
}  // namespace corvanel::platform
