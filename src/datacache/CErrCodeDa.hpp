#pragma once

// The statuses of the data cache. Instance and structure calls return them, 0 for success; model
// objects (entities, attribute descriptors, name maps, the model builder) throw them.
//
// The converter's enumeration `cErrCodeDa` names the statuses of a conversion; the data cache
// adds the rest here under the same type, so that every caller compares with one set of names.

#include "util/conv/ValueTypeDa.hpp"

namespace DataCache::Err {

inline constexpr cErrCodeDa Ok = cErrCodeDa::Ok;
/// The pair of value types has no conversion, or a relation was asked for or given as anything
/// but instance references; nothing was read or written.
inline constexpr cErrCodeDa PairNotSupported = cErrCodeDa::PairNotSupported;
/// A read reaches past the last value.
inline constexpr cErrCodeDa NoData = cErrCodeDa{14};
/// A value is out of the destination's range, not a readable text, or not one of an
/// enumeration's; a write that reports it changed nothing.
inline constexpr cErrCodeDa OutOfRange = cErrCodeDa::OutOfRange;
/// The attribute's length cannot change (a scalar beyond one value, the id); unsetting is allowed.
inline constexpr cErrCodeDa LengthFixed = cErrCodeDa{24};
/// The instance attribute exists and holds no value.
inline constexpr cErrCodeDa InstanceAttributeUnset = cErrCodeDa{26};
/// The name cannot be an instance attribute's (it is empty).
inline constexpr cErrCodeDa NoInstanceAttributes = cErrCodeDa{34};
/// The instance has no instance attribute of that name.
inline constexpr cErrCodeDa InstanceAttributeNotFound = cErrCodeDa{35};
/// The structure refuses every change.
inline constexpr cErrCodeDa ReadOnly = cErrCodeDa{80};
/// The attribute's value is the store's to give (the id), or is kept elsewhere: the relation
/// that carries the instance attributes takes no references.
inline constexpr cErrCodeDa AttributeReadOnly = cErrCodeDa{86};
/// A value source gave up waiting for the file.
inline constexpr cErrCodeDa PluginTimeout = cErrCodeDa{180};
/// A value source was refused access to the file.
inline constexpr cErrCodeDa PluginPermissionDenied = cErrCodeDa{181};
/// A value source's values in the file are no longer the store's version of them: another store
/// or process has written them since the store read the file.
inline constexpr cErrCodeDa SourceChanged = cErrCodeDa{182};
/// A value source's values in the file are damaged.
inline constexpr cErrCodeDa SourceDamaged = cErrCodeDa{183};

// Bad input, found before anything is touched.

/// Attribute index 0, an index beyond the entity's attributes, or an unknown attribute name.
inline constexpr cErrCodeDa NoSuchAttribute = cErrCodeDa{200};
/// Position 0 (positions count from 1), or a relation written beyond its end, which would leave
/// a gap that no reference can fill.
inline constexpr cErrCodeDa BadPosition = cErrCodeDa{201};
/// A negative count or length, or a range whose end overflows.
inline constexpr cErrCodeDa BadCount = cErrCodeDa{202};
/// A reference target that is null or of an entity that the relation does not take.
inline constexpr cErrCodeDa WrongEntity = cErrCodeDa{203};
/// A reference target or an entity of another structure.
inline constexpr cErrCodeDa OtherStructure = cErrCodeDa{204};
/// The instance (or a reference target) has been deleted.
inline constexpr cErrCodeDa InstanceDeleted = cErrCodeDa{205};
/// A target whose to-one inverse already names this instance at another place of the relation.
inline constexpr cErrCodeDa RelationConflict = cErrCodeDa{206};
/// The undo log holds no step of that number, or undo is not initialised.
inline constexpr cErrCodeDa NoSuchUndoStep = cErrCodeDa{207};
/// The attribute has no enumeration.
inline constexpr cErrCodeDa NoEnumeration = cErrCodeDa{208};
/// A text or number that the enumeration does not know.
inline constexpr cErrCodeDa InvalidEnumValue = cErrCodeDa{209};
/// A model that the builder cannot take: a duplicate name, a relation without a target or with
/// an inverse that does not point back, or a change after the model was finished.
inline constexpr cErrCodeDa BadModel = cErrCodeDa{210};
/// Memory ran out; the structure is as it was before the call.
inline constexpr cErrCodeDa OutOfMemory = cErrCodeDa{211};
/// The instance already has an instance attribute of that name.
inline constexpr cErrCodeDa InstanceAttributeExists = cErrCodeDa{212};
/// No plug-in is registered under that name.
inline constexpr cErrCodeDa UnknownPlugin = cErrCodeDa{213};
/// The plug-in's factory made none.
inline constexpr cErrCodeDa PluginFailed = cErrCodeDa{214};
/// An evaluation mode or a selection that the operation does not know.
inline constexpr cErrCodeDa BadMode = cErrCodeDa{215};
/// The target structure's model has no entity like that of an instance to copy.
inline constexpr cErrCodeDa ModelMismatch = cErrCodeDa{216};
/// The file could not be opened or written.
inline constexpr cErrCodeDa FileNotWritten = cErrCodeDa{217};
/// The id would be 2^63 - 1, above which there is no next id to give; nothing was made.
inline constexpr cErrCodeDa NoIdLeft = cErrCodeDa{218};

}  // namespace DataCache::Err
