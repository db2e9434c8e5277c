/*
 * Resolution starts from the URI, base and extension fixed at construction. `ResolvePath` chooses
 * between the model file route, an absolute text and a relative one; `GetResolvedPath` evens out
 * the separators of its result, and `GetSiblingPath` splits that to exchange the extension. The
 * base must end with a separator, because it is joined to the URI by plain concatenation; both
 * constructors see to that. The ORV directory is asked for and the extended model file looked up
 * during the call, so two calls can give different results.
 */
#include "model/NamespaceUri.hpp"

#include <array>
#include <string>

#include "datacache/OrvInfo.hpp"
#include "model/PathExists.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/BuiltInFiles.hpp"

namespace hv::orv {
namespace {

namespace path = tfx::osdep::path;

/// The two namespaces of the analysis application whose model file may carry an "a" after its
/// version: an installation of its extended model puts that file beside the plain one.
constexpr std::array<std::u16string_view, 2> kExtendedModelNamespaces = {
    u"http://orv.example/datamodels/varda/report/1_0",
    u"http://orv.example/DataModels/Varda/View/1_0",
};

bool IsUri(std::u16string_view text) { return text.find(u"://") != std::u16string_view::npos; }

/// A drive path ("C:\", "AB:\") or a UNC path, in which only "\" separates.
bool IsDriveOrUncPath(std::u16string_view text) {
  if (text.starts_with(u"\\\\")) return true;
  const std::size_t colon = text.find(u':');
  // Without a colon there is no drive, and a leading colon has no letters before it.
  if (colon == 0 || colon == std::u16string_view::npos) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char16_t c = text[i];
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    if (!letter) return false;
  }
  // The length test guards the index. In "C:\x" the colon is at 1 and the "\" at 2, so it matches;
  // "C:" and "C:/x" do not and are treated as paths in which "/" separates.
  return colon + 1 < text.size() && text[colon + 1] == u'\\';
}

/// "/" for a URI or a path in which "/" separates, "\" for a drive or UNC path.
char16_t UniformSeparator(std::u16string_view text) {
  return !IsUri(text) && IsDriveOrUncPath(text) ? u'\\' : u'/';
}

void ReplaceUnit(std::u16string& text, char16_t from, char16_t to) {
  for (char16_t& c : text) {
    if (c == from) c = to;
  }
}

/// Every occurrence of `from`, scanning from the start and going on after each replacement.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // Continuing behind the inserted text keeps it from being scanned again: with "%25" made "%",
  // "%2525" ends as "%25", not "%". `from` must not be empty, or the search would succeed forever.
  for (std::size_t at = text.find(from); at != std::u16string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return tfx::EqualsNoCase(tfx::String(a), tfx::String(b));
}

tfx::String ToString(const std::u16string& text) { return tfx::String(std::u16string_view(text)); }

}  // namespace

uriHelper::uriHelper(DataCache::IOrvInfoDa* info, const tfx::String& uri,
                     const tfx::String& extension)
    : uri_(uri), extension_(extension), info_(info) {
  tfx::String drive;
  tfx::String directory;
  // "C:\orv\m.xml" gives "C:" and "\orv\", so the base is "C:\orv\". A bare "m.xml" gives an empty
  // base, which stays empty.
  SplitPath(uri_, &drive, &directory, nullptr, nullptr);
  base_ = drive + directory;
  EnsureTrailingSeparator(base_);
}

uriHelper::uriHelper(DataCache::IOrvInfoDa* info, const tfx::String& base, const tfx::String& uri,
                     const tfx::String& extension)
    : uri_(uri), base_(base), extension_(extension), info_(info) {
  EnsureTrailingSeparator(base_);
}

uriHelper::~uriHelper() = default;

bool uriHelper::SplitPath(const tfx::String& path, tfx::String* drive, tfx::String* directory,
                          tfx::String* name, tfx::String* extension) {
  const std::u16string_view text = path.view();
  constexpr std::size_t npos = std::u16string_view::npos;
  const std::size_t colon = text.find(u':');
  const std::size_t separator = text.find_last_of(u"\\/");
  std::size_t dot = text.rfind(u'.');
  // In "C:\v1.0\model" the last dot is at 5 and the last separator at 7, so the dot belongs to the
  // directory and there is no extension.
  if (dot != npos && ((colon != npos && dot < colon) || (separator != npos && dot < separator))) {
    dot = npos;
  }
  const std::size_t directoryStart = colon == npos ? 0 : colon + 1;
  // A separator before the colon belongs to the drive part: "a/b:c" splits into "a/b:" and "c"
  // with no directory. Without this test the directory's length would wrap below zero.
  const bool hasDirectory = separator != npos && separator >= directoryStart;
  const std::size_t nameStart = hasDirectory ? separator + 1 : directoryStart;
  const std::size_t nameEnd = dot == npos ? text.size() : dot;

  const std::u16string_view driveText = text.substr(0, directoryStart);
  const std::u16string_view directoryText =
      hasDirectory ? text.substr(directoryStart, separator + 1 - directoryStart) : u"";
  const std::u16string_view extensionText = dot == npos ? u"" : text.substr(dot);
  if (drive != nullptr) *drive = tfx::String(driveText);
  if (directory != nullptr) *directory = tfx::String(directoryText);
  if (name != nullptr) *name = tfx::String(text.substr(nameStart, nameEnd - nameStart));
  if (extension != nullptr) *extension = tfx::String(extensionText);
  // The parts are written whatever the answer: "/orv/m.xml" is split in full, yet gives false
  // because it has no drive. A missing name does not matter.
  return !driveText.empty() && !directoryText.empty() && !extensionText.empty();
}

bool uriHelper::SplitPath(const tfx::String& path, tfx::String& drive, tfx::String& directory,
                          tfx::String& name, tfx::String& extension) {
  return SplitPath(path, &drive, &directory, &name, &extension);
}

bool uriHelper::SplitPath(const tfx::String& path, tfx::String& folder, tfx::String& file) {
  tfx::String drive;
  tfx::String directory;
  tfx::String name;
  tfx::String extension;
  const bool complete = SplitPath(path, drive, directory, name, extension);
  folder = drive + directory;
  file = name + extension;
  return complete;
}

void uriHelper::EnsureTrailingSeparator(tfx::String& text) {
  if (text.empty()) return;
  const std::u16string_view view = text.view();
  // Here only the text's own separator counts, so "C:\m/" still gets a "\". Other paths may end
  // with either kind.
  if (IsUri(view) || IsDriveOrUncPath(view)) {
    const char16_t separator = IsUri(view) ? u'/' : u'\\';
    if (view.back() != separator) text += separator;
    return;
  }
  if (view.back() != u'/' && view.back() != u'\\') text += u'/';
}

bool uriHelper::IsAbsoluteUri(const tfx::String& text) { return IsUri(text.view()); }

bool uriHelper::IsModelNamespace(const tfx::String& text) {
  return vrk::IsModelNamespace(text.view());
}

tfx::String uriHelper::GetOrvDir() const {
  tfx::String directory;
  if (info_) info_->GetOrvDir(directory);
  return directory;
}

// `namespaceUri` must be a model namespace: `substr` throws for a text shorter than the prefix.
// `ResolvePath` tests this before it calls.
tfx::String uriHelper::GetModelFilePath(const tfx::String& namespaceUri) const {
  const std::u16string_view uri = namespaceUri.view();
  // For ".../DataModels/Varda/View/1_0", `relative` becomes "DataModels/Varda/View/1_0/" and
  // `flat` "Varda_View_1_0": the file lies in a directory named after the version.
  std::u16string relative(uri.substr(kModelNamespaceBaseUri.size()));
  if (!relative.ends_with(u'/') && !relative.ends_with(u'\\')) relative += u'/';
  std::u16string flat(uri.substr(kModelNamespacePrefixUri.size()));
  ReplaceUnit(flat, u'/', u'_');
  ReplaceUnit(flat, u'\\', u'_');

  // Nothing is put between the directory and `relative`, so the ORV directory has to bring its own
  // trailing separator.
  std::u16string result(GetOrvDir().view());
  result += relative;
  result += flat;
  // The directory may be a drive path while the rest comes from a URI with "/", so one kind is
  // chosen from the start of the joined text.
  if (UniformSeparator(result) == u'\\') {
    ReplaceUnit(result, u'/', u'\\');
  } else {
    ReplaceUnit(result, u'\\', u'/');
  }
  for (const std::u16string_view extended : kExtendedModelNamespaces) {
    // The "a" is added only when the ".xml" file with it exists; `extension_` plays no part in
    // this test.
    if (EqualsIgnoringCase(uri, extended) && PathExists(result + u"a.xml")) {
      result += u'a';
      break;
    }
  }
  return ToString(result);
}

tfx::String uriHelper::ResolvePath() const {
  // Must come first: a model namespace contains "://" and would otherwise be returned as an
  // ordinary URI. The extension is appended as given, so it needs its own dot.
  if (IsModelNamespace(uri_)) return GetModelFilePath(uri_) + extension_;
  // An absolute text is unescaped but not normalized, so any ".." in it stays.
  if (IsAbsoluteUri(uri_) || path::IsAbsolute(uri_.view())) return Unescape(uri_);
  // A relative base is left out. One taken from the URI itself is already part of it: "sub/m.xml"
  // has the base "sub/", and joining them would give "sub/sub/m.xml".
  if (!IsAbsoluteUri(base_) && !path::IsAbsolute(base_.view())) {
    tfx::String result = Unescape(uri_);
    MakeCanonicalPath(result);
    return result;
  }
  // Unescaping follows the join, so escapes in the base are decoded too.
  tfx::String result = Unescape(base_ + uri_);
  MakeCanonicalPath(result);
  return result;
}

tfx::String uriHelper::GetResolvedPath() const {
  std::u16string resolved(ResolvePath().view());
  if (UniformSeparator(resolved) == u'\\') {
    ReplaceUnit(resolved, u'/', u'\\');
  } else {
    ReplaceUnit(resolved, u'\\', u'/');
  }
  return ToString(resolved);
}

tfx::String uriHelper::GetSiblingPath(const tfx::String& suffix) const {
  const tfx::String resolved = GetResolvedPath();
  tfx::String drive;
  tfx::String directory;
  tfx::String name;
  tfx::String extension;
  SplitPath(resolved, drive, directory, name, extension);
  // The suffix brings its own dot if it wants one: "C:\orv\m.xml" with "_x.txt" gives
  // "C:\orv\m_x.txt".
  if (extension.empty()) return resolved + suffix;
  return drive + directory + name + suffix;
}

tfx::String uriHelper::Unescape(const tfx::String& text) {
  std::u16string result(text.view());
  // The order matters: "a%2520b" becomes "a%20b", the text `ToFileUri` escapes to it. Decoding
  // "%25" first would create a new "%20" and end with "a b".
  ReplaceAll(result, u"%20", u" ");
  ReplaceAll(result, u"%25", u"%");
  return ToString(result);
}

void uriHelper::MakeCanonicalPath(tfx::String& path) {
  if (IsAbsoluteUri(path)) return;
  path = path::Normalize(path::MakeAbsolute(path));
}

tfx::String uriHelper::GetExtension() const {
  if (!extension_.empty()) return extension_;
  tfx::String extension;
  // Taken from the URI as given, not from the resolved path, and with its dot. A model namespace
  // such as ".../View/1_0" has none, because the dot of its host precedes the last "/".
  SplitPath(uri_, nullptr, nullptr, nullptr, &extension);
  return extension;
}

tfx::String uriHelper::ToFileUri(const tfx::String& path) {
  const std::u16string_view text = path.view();
  std::u16string uri;
  // A host path that starts with "/" brings its own third slash.
  if (!IsUri(text)) uri = text.starts_with(u'/') ? u"file://" : u"file:///";
  for (const char16_t c : text) {
    switch (c) {
      case u' ':
        uri += u"%20";
        break;
      case u'%':
        uri += u"%25";
        break;
      case u'\\':
        uri += u'/';
        break;
      default:
        uri += c;
    }
  }
  return ToString(uri);
}

}  // namespace hv::orv
