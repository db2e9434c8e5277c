#pragma once

namespace vrk::orvdoc {

/// Keeps the XML parser's platform started while it lives. The platform counts its users, so a
/// parse inside a library that started it already costs nothing; one outside it starts and
/// stops the platform around itself.
class XercesUse {
 public:
  /// How a platform that cannot start is reported.
  enum class OnFailure {
    Throw,  ///< `DocumentError`
    Defer,  ///< nothing now: the next parse reports it
  };

  explicit XercesUse(OnFailure onFailure = OnFailure::Throw);
  ~XercesUse();
  XercesUse(const XercesUse&) = delete;
  XercesUse& operator=(const XercesUse&) = delete;

 private:
  bool started_ = false;
};

}  // namespace vrk::orvdoc
