// The environment's options: `SetParameter` and `GetParameter`.

#include <string>
#include <vector>

#include "datacache/HeapCheck.hpp"
#include "datacache/Structure.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"
#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/Installation.hpp"
#include "store/OptionsTimeFormat.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {
namespace {

using DataCache::GlobalSetting;

// The options that can be set. Each one needs a row in `kSettableOptions` and a case in
// `SetParameter`; names that can only be read, such as "orvVersion", appear in `GetParameter`
// alone.
enum class Option {
  PerformAlreadyOpenCheck,
  EnableInstKeyCrypt,
  FilterLanguage,
  FilterCaseSensitive,
  ConnectStoresCaseSensitive,
  ChannelSwapEnabled,
  ChannelSwapMinBytesFreeMemory,
  ChannelSwapPercentFreeMemory,
  ChannelSwapDirectory,
  ChannelSwapSlabSize,
  FormatStringTime,
  FormatStringFloat32,
  FormatStringFloat64,
  HeapChannelAllocCheck,
  GuiHideRegisterComments,
};

struct SettableOption {
  const char16_t* name;
  Option option;
  /// Settable only while the environment has no store: it changes how stores open or read.
  bool needsNoStores;
};

// Names compare ignoring case, in this order.
constexpr SettableOption kSettableOptions[] = {
    {u"orvPerformAlreadyOpenCheckOnStoreConnect", Option::PerformAlreadyOpenCheck, true},
    {u"orvEnableInstKeyCrypt", Option::EnableInstKeyCrypt, true},
    {u"orvFilterLanguage", Option::FilterLanguage, true},
    {u"orvFilterCaseSensitive", Option::FilterCaseSensitive, true},
    {u"orvConnectStoresCaseSensitive", Option::ConnectStoresCaseSensitive, true},
    {u"orvChannelSwapEnabled", Option::ChannelSwapEnabled, false},
    {u"orvChannelSwapMinBytesFreeMemory", Option::ChannelSwapMinBytesFreeMemory, true},
    {u"orvChannelSwapPercentFreeMemory", Option::ChannelSwapPercentFreeMemory, true},
    {u"orvChannelSwapDirectory", Option::ChannelSwapDirectory, true},
    {u"orvChannelSwapSlabSize", Option::ChannelSwapSlabSize, true},
    {u"orvFormatStringTime", Option::FormatStringTime, false},
    {u"orvFormatStringFloat32", Option::FormatStringFloat32, false},
    {u"orvFormatStringFloat64", Option::FormatStringFloat64, false},
    {u"orvHeapChannelAllocCheck", Option::HeapChannelAllocCheck, false},
    {u"orvGuiHideRegisterComments", Option::GuiHideRegisterComments, false},
};

// Null for an unknown name. The result points into the constant table, so it stays valid.
const SettableOption* FindSettableOption(const tfx::String& name) {
  for (const SettableOption& entry : kSettableOptions) {
    if (tfx::EqualsNoCase(name, entry.name)) return &entry;
  }
  return nullptr;
}

/// The low 32 bits, as the data cache's settings take them.
int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value)); }

// The settings are kept per data-cache type, so the public type code is converted before a format
// string is set or read.
DataCache::cValTypDa DataCacheType(ValueType type) {
  return ToConversionType(static_cast<uint32_t>(type));
}

tfx::String StringOf(IContainer& value) { return tfx::String(value.GetScalarString()); }

tfx::String VersionText() {
  const PackedVersion v = PackedVersion::From(kOrvVersion);
  std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                     std::to_string(v.update) + "." + std::to_string(v.build);
  return tfx::String(text.c_str());
}

// The new container holds one reference, which `GetParameter` passes to its caller with `Detach`.
tInterfacePtr<IContainer> StringContainer(std::u16string_view text) {
  tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  container->SetScalarString(text);
  return container;
}

tInterfacePtr<IContainer> Int32Container(int32_t value) {
  tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  container->SetScalarInt32(value);
  return container;
}

}  // namespace

// The order of the checks decides what the caller sees. An unknown name is ignored without an
// error, even with a null value; next comes the refusal because of stores, and only then the null
// check. A null value for "orvFilterLanguage" therefore reports `StoresOpen` while a store is open
// and `InvalidHandle` otherwise.
void CEnvironment::SetParameter(std::u16string_view name, IContainer* value) {
  const std::scoped_lock lock(lock_);
  const SettableOption* entry = FindSettableOption(tfx::String(name));
  if (entry == nullptr) return;
  // One store of either kind is enough to refuse: with a single imported store "orvFilterLanguage"
  // throws, while "orvFormatStringTime" is still accepted.
  if (entry->needsNoStores && !(openStores_.empty() && importedStores_.empty())) {
    ThrowError(u"Have open stores: cannot set parameters", Status::StoresOpen);
  }
  if (value == nullptr) ThrowError(u"invalid object handle", Status::InvalidHandle);

  // Data-cache settings go into the environment's template, the same object `GetParameter` reads
  // the formats from; the remaining options are kept in `options_`.
  DataCache::ToStructureDa& settings = *template_;
  switch (entry->option) {
    case Option::PerformAlreadyOpenCheck:
      // As with the other switches kept in `options_`, any number but 0 turns it on.
      options_.performAlreadyOpenCheck = value->GetScalarInt32() != 0;
      break;
    case Option::EnableInstKeyCrypt:
      options_.enableInstKeyCrypt = value->GetScalarInt32() != 0;
      break;
    case Option::FilterLanguage:
      // The bits are kept as they are, so -1 is stored as 4294967295.
      options_.filterLanguage = static_cast<uint32_t>(value->GetScalarInt32());
      break;
    case Option::FilterCaseSensitive:
      options_.filterCaseSensitive = value->GetScalarInt32() != 0;
      break;
    case Option::ConnectStoresCaseSensitive:
      settings.SetCaseSensitivity(value->GetScalarInt32() != 0);
      break;
    case Option::ChannelSwapEnabled:
      // The only setting here that is also pushed to stores already open, which is why it may be
      // changed while there are some.
      SetGlobal(settings, GlobalSetting::ChannelSwapEnabled, value->GetScalarInt32());
      // Imported stores keep the setting they were made with.
      for (CStore* store : openStores_) store->SetChannelSwapEnabled(value->GetScalarInt32());
      break;
    case Option::ChannelSwapMinBytesFreeMemory:
      // Only the low 32 bits arrive: 4294971392 (2^32 + 4096) is passed on as 4096, and 3000000000
      // as -1294967296.
      SetGlobal(settings, GlobalSetting::ChannelSwapMinFreeBytes, Low32(value->GetScalarInt64()));
      break;
    case Option::ChannelSwapPercentFreeMemory:
      SetGlobal(settings, GlobalSetting::ChannelSwapPercentFree, Low32(value->GetScalarInt64()));
      break;
    case Option::ChannelSwapDirectory:
      SetGlobal(settings, GlobalSetting::ChannelSwapDirectory, 0, StringOf(*value));
      break;
    case Option::ChannelSwapSlabSize:
      SetGlobal(settings, GlobalSetting::ChannelSwapSlabSize, value->GetScalarInt32());
      break;
    case Option::FormatStringTime:
      // Clients write time formats in their own notation, so the text is converted here and
      // converted back in `GetParameter`. The float formats below are stored as given.
      settings.SetFormatString(DataCacheType(ValueType::Time),
                               TimeFormatFromClient(value->GetScalarString()));
      break;
    case Option::FormatStringFloat32:
      settings.SetFormatString(DataCacheType(ValueType::Float32), StringOf(*value));
      break;
    case Option::FormatStringFloat64:
      settings.SetFormatString(DataCacheType(ValueType::Float64), StringOf(*value));
      break;
    // Runs a check instead of storing a setting: the value is a pair of Int32 numbers, first the
    // value type code, then the number passed to the check with it.
    case Option::HeapChannelAllocCheck: {
      // Must come before the array is read, as both elements are used without a further test.
      if (value->Size() != 2) {
        ThrowError(u"incorrect number of parameters", Status::InvalidContainer);
      }
      const int32_t* request = value->GetArrayInt32();
      const DataCache::cValTypDa type = ToConversionType(static_cast<uint32_t>(request[0]));
      if (!datacache::ChannelAllocCheck(type, request[1])) {
        ThrowError(u"alloc fails", Status::BulkWriteFailed);
      }
      break;
    }
    case Option::GuiHideRegisterComments:
      options_.guiHideRegisterComments = value->GetScalarInt32() != 0;
      break;
  }
}

// Gives a new container with a reference for the caller, or null for a name it does not know.
// Being settable does not make an option readable: "orvFilterLanguage" gives null here.
IContainer* CEnvironment::GetParameter(std::u16string_view name) {
  const std::scoped_lock lock(lock_);
  const tfx::String option(name);
  const auto is = [&option](const char16_t* candidate) {
    return tfx::EqualsNoCase(option, candidate);
  };
  const DataCache::ToStructureDa& settings = *template_;

  if (is(u"orvHeapRegions")) {
    tInterfacePtr<IContainer> container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    // The type is set first, so that an answer without regions is still an Int32 container.
    container->ChangeType(static_cast<uint32_t>(ValueType::Int32));
    tfx::Vector<uint32_t> regions;
    // A failed query and an empty list give the same result, an empty container.
    if (datacache::GetHeapRegions(regions) && !regions.empty()) {
      // Each unsigned number keeps its bits in the signed array: 0x80000000 appears as
      // -2147483648, and the reader has to convert it back.
      const std::vector<int32_t> numbers(regions.begin(), regions.end());
      container->SetArrayInt32(numbers.data(), static_cast<uint32_t>(numbers.size()));
    }
    return container.Detach();
  }
  if (is(u"orvFormatStringTime")) {
    return StringContainer(
               TimeFormatToClient(settings.GetFormatString(DataCacheType(ValueType::Time))))
        .Detach();
  }
  if (is(u"orvFormatStringFloat32")) {
    return StringContainer(settings.GetFormatString(DataCacheType(ValueType::Float32))).Detach();
  }
  if (is(u"orvFormatStringFloat64")) {
    return StringContainer(settings.GetFormatString(DataCacheType(ValueType::Float64))).Detach();
  }
  // The container's own UInt32 setter is refused for every caller, so the value goes straight
  // into the new container's buffer.
  if (is(u"orvVersion"))
    return CreateScalarContainer<uint32_t>(static_cast<uint32_t>(ValueType::UInt32), kOrvVersion);
  // The same packed number as "orvVersion", for callers that read a signed Int32.
  if (is(u"orvVersionInt32")) return Int32Container(static_cast<int32_t>(kOrvVersion)).Detach();
  if (is(u"orvVersionString")) return StringContainer(VersionText()).Detach();
  if (is(u"orvGuiHideRegisterComments")) {
    // Reads back as 1 or 0 whatever number was set: after setting 5 it gives 1.
    return Int32Container(options_.guiHideRegisterComments ? 1 : 0).Detach();
  }
  // Read from the registry at each call; a directory that is not recorded gives a container with
  // an empty text, not null.
  if (is(u"orvReadletDir")) return StringContainer(GetPluginDirEx()).Detach();
  return nullptr;
}

}  // namespace hv::orv
