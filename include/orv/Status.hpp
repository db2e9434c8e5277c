/*
 * Gives the C++ side the same negative numbers that `orvStatusCode` gives C callers, so a cast to
 * `int32_t` yields the status word directly: `InstanceNotFound` is -1303 in both. A number changed
 * or added in one list must be changed in the other. Success, 0, has no enumerator here.
 */
#pragma once

#include <cstdint>

namespace hv::orv {

/// Why an operation failed: the code of an `Exception`, and what a C caller finds in the status
/// word. `orv.h` says what each one means.
enum class Status : int32_t {
  NoValue = -500,
  NoData = -501,
  NoFlags = -502,
  TypeNotAllowed = -503,
  FlagNotSupported = -504,
  OutOfMemory = -800,

  RuntimeTooOld = -1000,
  InternalError = -1001,
  IllegalConversion = -1002,
  NotImplemented = -1003,
  IllegalContent = -1004,
  InvalidPersistentKey = -1005,
  InvalidArgument = -1007,
  Timeout = -1008,
  InvalidHandle = -1010,
  // Also the answer of each `IStoreSorvSupport` operation on a store that is not of the server
  // store type.
  InvalidStore = -1011,
  InvalidInstance = -1012,
  InvalidContainer = -1013,
  InvalidEntity = -1014,

  ContainerTypeMismatch = -1100,
  ContainerConversionFailed = -1101,
  // An index equal to the size already fails: with 3 values, 0 to 2 are valid.
  ContainerIndexOutOfRange = -1102,
  InstListIndexOutOfRange = -1200,

  StoreListIndexOutOfRange = -1300,
  StoreReadOnly = -1302,
  InstanceNotFound = -1303,
  EntityNotFound = -1304,
  NoWriteAccess = -1309,
  OperationFailed = -1333,

  UndoStepFailed = -1400,
  UndoNotSupported = -1403,
  UndoWrongState = -1404,

  InvalidPath = -1500,
  PathNotWritable = -1501,
  PathNotSingleInstance = -1502,
  PathFilterNotApplicable = -1503,

  InstanceDeleted = -1600,
  AttributeNotFound = -1601,
  InvalidMatrixType = -1602,

  EntityListIndexOutOfRange = -1700,
  NoBaseType = -1800,
  NoSupertype = -1801,
  UnknownEntityAttribute = -1803,
  NoEnumeration = -1804,
  InvalidEnumValue = -1805,

  FileNotFound = -1900,
  StoresOpen = -1901,
  UnknownStoreName = -1903,
  NoPersistentKey = -1904,
  ModeNotSupported = -1905,
  StoreTypeMissing = -1906,
  PermissionDenied = -1908,

  InvalidChannel = -2000,
  InvalidChannelName = -2001,

  // `orvBulkSize` reports this from 4294967296 values on; `orvBulkSize64` returns a 64-bit count.
  BulkTooLarge = -2100,
  NoUnit = -2103,
  CannotSetUnit = -2104,
  BulkReadFailed = -2105,
  BulkWriteFailed = -2106,
  // `orvBulkGetValues` also gives this, not `InstanceDeleted`, once its instance is deleted.
  BulkNoData = -2107,

  DataAccessFailed = -4100,
  InstanceAttributeNotFound = -4108,
  NoValueSequence = -4109,
  InstanceAttributeTypeNotSupported = -4110,
  UnitsNotConvertible = -4115,
  NotAMeasurement = -4118,
  PluginNotAvailable = -4125,
  MultipleIndependentChannels = -4131,
  FileError = -4200,
};

}  // namespace hv::orv
