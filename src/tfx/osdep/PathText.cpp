#include <cstddef>
#include <vector>

#include "platform/FileSystem.hpp"
#include "platform/PathForm.hpp"
#include "tfx/Exception.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/OSException.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::tfx::osdep::path {
namespace {

using platform::FormOf;
using platform::IsSeparator;
using platform::PathForm;
using platform::SeparatorOf;
using View = std::u16string_view;

String Text(View text) { return String(text); }

template <class Unit>
StringBase<Unit> CombineText(const StringBase<Unit>& base, const StringBase<Unit>& relative) {
  const PathForm form = FormOf(base.view());
  if (FormOf(relative.view()) != PathForm::Relative || base.empty()) return relative;
  StringBase<Unit> combined = base;
  if (!IsSeparator(form, base.view().back())) combined += SeparatorOf<Unit>(form);
  combined += relative;
  return combined;
}

// The components of a path that ends with a separator, each one ended by a separator. A UNC
// path's two leading backslashes are one root, the component "\".
std::vector<View> Components(View path, PathForm form) {
  std::vector<View> components;
  std::size_t start = 0;
  if (form == PathForm::Unc) {
    components.push_back(path.substr(0, 1));
    start = 2;
  }
  for (std::size_t i = start; i < path.size(); ++i) {
    if (!IsSeparator(form, path[i])) continue;
    components.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return components;
}

}  // namespace

bool IsAbsolute(std::u16string_view path) { return FormOf(path) != PathForm::Relative; }
bool IsAbsolute(std::string_view path) { return FormOf(path) != PathForm::Relative; }

String Combine(const String& base, const String& relative) { return CombineText(base, relative); }
StringBase<char> Combine(const StringBase<char>& base, const StringBase<char>& relative) {
  return CombineText(base, relative);
}

String GetCurrentDirectory() {
  const std::string current = platform::CurrentDirectory();
  return String(current.data(), current.data() + current.size());
}

String SetCurrentDirectory(const String& path) {
  String previous = GetCurrentDirectory();
  if (!platform::SetCurrentDirectory(NarrowPath(path))) exception::WithLocation(WinError());
  return previous;
}

String MakeAbsolute(const String& path) {
  if (path.view() == u".") return GetCurrentDirectory();
  return Combine(GetCurrentDirectory(), path);
}

String FileName(const String& path) {
  const View text = path.view();
  const std::size_t drive = platform::DriveLength(text);
  if (drive != 0 && drive == text.size()) return String();
  const PathForm form = FormOf(text);
  std::size_t start = text.size();
  while (start > 0 && !IsSeparator(form, text[start - 1])) --start;
  return Text(text.substr(start));
}

String Parent(const String& path) {
  const View text = path.view();
  const PathForm form = FormOf(text);
  std::size_t root = platform::DriveLength(text);
  while (root < text.size() && IsSeparator(form, text[root])) ++root;
  if (root == text.size()) return path;
  std::size_t end = text.size();
  while (end > root && !IsSeparator(form, text[end - 1])) --end;
  while (end > root && IsSeparator(form, text[end - 1])) --end;
  return Text(text.substr(0, end));
}

void AppendSeparator(String& path) {
  if (path.empty()) exception::WithLocation(exception::InvalidArgument());
  const PathForm form = FormOf(path.view());
  if (!IsSeparator(form, path.view().back())) path += SeparatorOf<char16_t>(form);
}

String Normalize(const String& path) {
  const View text = path.view();
  if (!IsAbsolute(text)) return String();
  if (text.find(u'.') == View::npos) return path;

  const PathForm form = FormOf(text);
  const char16_t separator = SeparatorOf<char16_t>(form);
  String ended = path;
  const bool appended = !IsSeparator(form, text.back());
  if (appended) ended += separator;

  // From the last component to the first, so that each ".." knows how many to drop before it.
  const std::vector<View> components = Components(ended.view(), form);
  std::vector<View> kept;
  std::size_t skip = 0;
  for (std::size_t i = components.size(); i-- > 0;) {
    const View component = components[i];
    if (component == u"...") return String();
    if (component == u"..") {
      ++skip;
    } else if (component == u".") {
      continue;
    } else if (skip == 0) {
      kept.push_back(component);
    } else {
      --skip;
      if (i == 0) return String();  // above the root
    }
  }
  String result;
  for (std::size_t i = kept.size(); i-- > 0;) {
    result.append(kept[i].data(), static_cast<uint32_t>(kept[i].size()));
    result += separator;
  }
  return appended ? Parent(result) : result;
}

}  // namespace hv::tfx::osdep::path
