/*
 * Turns a credentials object into option elements, appended one after another in a fixed order;
 * the object's kind alone decides which fields are read.
 */
#include "store/Credentials.hpp"

#include <string>

#include "store/Authentication.hpp"
#include "store/EnvironmentVersion.hpp"
#include "xml/OptionWriters.hpp"

namespace hv::orv {
namespace {

void AppendNumber(tfx::String& out, std::u16string_view name, uint32_t number) {
  // The digits are plain ASCII, so widening them one by one gives valid UTF-16.
  const std::string digits = std::to_string(number);
  const std::u16string text(digits.begin(), digits.end());
  AppendOptionElement(out, name, text);
}

}  // namespace

tfx::String AuthenticationToXml(IAuthentication* authentication) {
  tfx::String text;
  // The cast gives null both for a null argument and for another implementation, so one test
  // covers both.
  const auto* ours = dynamic_cast<const CAuthentication*>(authentication);
  if (ours == nullptr) return text;
  switch (ours->GetKind()) {
    case CAuthentication::Kind::None:
      break;
    case CAuthentication::Kind::UserAndPassword:
      if (!ours->GetUserName().empty()) AppendOptionElement(text, u"user", ours->GetUserName());
      if (!ours->GetPassword().empty()) AppendOptionElement(text, u"pwd", ours->GetPassword());
      break;
    case CAuthentication::Kind::Environment: {
      // The client version is stored as one packed number and goes out as three separate elements.
      const PackedVersion client = PackedVersion::From(ours->GetClientVersion());
      AppendNumber(text, u"env", ours->GetEnvironmentId());
      AppendNumber(text, u"major", client.major);
      AppendNumber(text, u"minor", client.minor);
      AppendNumber(text, u"update", client.update);
      break;
    }
  }
  return text;
}

}  // namespace hv::orv
