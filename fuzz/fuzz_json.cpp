// The quick JSON reader against the library it stands in for: whatever it accepts, the library
// must accept as the same document, with the same types (1 and 1.0 compare equal, so the dumps
// are compared too). Anything else is a finding, as is a crash of either reader.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/plain_json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = vt::fuzz::text(data, size);
  const std::optional<nlohmann::json> quick = vt::readPlainJson(text, 64);
  if (!quick) return 0;
  const nlohmann::json library = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (library.is_discarded() || library != *quick || library.dump() != quick->dump()) std::abort();
  return 0;
}
