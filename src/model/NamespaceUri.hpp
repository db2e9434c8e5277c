#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"

namespace DataCache {
class IOrvInfoDa;
}

namespace hv::orv {

/// The base of the model namespaces: a name only, never fetched.
inline constexpr std::u16string_view kModelNamespaceBaseUri = u"http://orv.example/";
/// A namespace URI longer than this and beginning with it (only ASCII letters compared ignoring
/// case, `vrk::IsModelNamespace`) is a model namespace, whose model file lies below the
/// installation's ORV directory.
inline constexpr std::u16string_view kModelNamespacePrefixUri = u"http://orv.example/DataModels/";

/// Turns a namespace URI, another URI or a file path into a file path: a model namespace into the
/// path of its model file in the installation, anything else unescaped and, when relative, made
/// absolute. Also splits paths into their parts and compares namespace versions.
///
/// A text is a URI when it contains "://". Host paths keep their rules: in a drive or UNC path
/// only "\" separates, in any other path "/" and "\" both do, and the uniform separator of a
/// resolved path is "/" for a URI, "\" for a drive or UNC path and "/" for any other path.
///
/// A short-lived value: its fields never change, and every result is computed afresh (the ORV
/// directory is asked of the information object each time).
class uriHelper {  // NOLINT(readability-identifier-naming): the name the model loaders know
 public:
  /// The base is the drive and directory of `uri`. `info` may be null; a reference is held.
  uriHelper(DataCache::IOrvInfoDa* info, const tfx::String& uri, const tfx::String& extension);
  /// With a base of the caller's, to which a separator is added when it lacks one.
  uriHelper(DataCache::IOrvInfoDa* info, const tfx::String& base, const tfx::String& uri,
            const tfx::String& extension);
  uriHelper(const uriHelper&) = delete;
  uriHelper& operator=(const uriHelper&) = delete;
  virtual ~uriHelper();

  const tfx::String& GetUri() const noexcept { return uri_; }
  const tfx::String& GetBase() const noexcept { return base_; }

  /// The resolved path with its extension replaced by `suffix`, or followed by it when it has
  /// none.
  tfx::String GetSiblingPath(const tfx::String& suffix) const;
  /// `ResolvePath` with the path's uniform separator throughout.
  tfx::String GetResolvedPath() const;
  /// The file path (or URI) that the URI stands for.
  tfx::String ResolvePath() const;
  /// The model file of a model namespace, without extension: the ORV directory, the URI's path
  /// below the base and a file named after the path below the prefix, "/" made "_". Relative when
  /// no ORV directory is known.
  tfx::String GetModelFilePath(const tfx::String& namespaceUri) const;
  /// The information object's ORV directory; empty without one.
  tfx::String GetOrvDir() const;
  /// The extension given at construction when there is one, else the URI's own.
  tfx::String GetExtension() const;
  bool IsModelNamespace() const { return IsModelNamespace(uri_); }

  /// The four parts of a path, which together are the path: the drive up to its ":", the
  /// directory up to its last separator, the name and the extension from its last "." (a dot
  /// before the colon or the last separator belongs to no extension). True when drive,
  /// directory and extension were all found.
  static bool SplitPath(const tfx::String& path, tfx::String& drive, tfx::String& directory,
                        tfx::String& name, tfx::String& extension);
  /// The parts asked for (each may be null).
  static bool SplitPath(const tfx::String& path, tfx::String* drive, tfx::String* directory,
                        tfx::String* name, tfx::String* extension);
  /// Drive and directory together, name and extension together.
  static bool SplitPath(const tfx::String& path, tfx::String& folder, tfx::String& file);
  /// "%20" and then "%25" decoded, nothing else.
  static tfx::String Unescape(const tfx::String& text);
  /// An absolute, normalized path; a URI stays as it is. Empty for a path that climbs above its
  /// root.
  static void MakeCanonicalPath(tfx::String& path);
  /// Appends the text's kind of separator unless it ends with one; the empty text stays empty.
  static void EnsureTrailingSeparator(tfx::String& text);
  static bool IsModelNamespace(const tfx::String& text);
  static bool IsAbsoluteUri(const tfx::String& text);
  /// A "file:" URI of a path, " " and "%" escaped and "\" made "/"; a URI only escaped.
  static tfx::String ToFileUri(const tfx::String& path);
  /// The version of a model namespace, the numbers of its last segment ("1_0" gives 1, 0), and
  /// the URI before that segment. False when the URI is no model namespace or the segment holds
  /// anything but unsigned decimal numbers joined by "_".
  static bool ParseNamespaceVersion(const tfx::String& uri, tfx::String& base,
                                    std::vector<uint32_t>& numbers);
  /// Whether `a` is the same namespace as `b` (ignoring case) or a newer version of it.
  static bool IsNewerNamespace(const tfx::String& a, const tfx::String& b);
  /// Whether a store of namespace `a` can be read with the model of `b`: the same namespace, or
  /// `b` of the same major version and not older.
  static bool IsCompatibleNamespace(const tfx::String& a, const tfx::String& b);

 private:
  tfx::String uri_;
  tfx::String base_;
  tfx::String extension_;
  tInterfacePtr<DataCache::IOrvInfoDa> info_;
};

}  // namespace hv::orv
