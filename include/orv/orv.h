/*
 * orv.h: the C interface of liborv, typed access to measurement-data stores.
 *
 * CONVENTIONS
 *
 * Status word. Nearly every function takes `int32_t* status` as its last parameter. 0 means
 * success, a negative value is an error code (ORV_STATUS_...), and a positive value is a warning
 * that the caller put there. The library only ever writes negative codes and never clears the
 * word: a call with a null status pointer, or with a negative word, does nothing and returns the
 * empty result (a null handle, 0, 0.0, false, or an all-zero orvTime). So a sequence of calls can
 * share one word and be checked once at the end: the first error stays. The functions without a
 * status word are orvInit, orvInitEmbedded, orvCleanup (and their aliases Init and Cleanup),
 * orvAddRef, orvRelease and orvStringFree; orvGetUserMessage runs whatever its word holds.
 *
 * Who frees what. Every object handle that a function returns carries one reference for the
 * caller, who gives it back with orvRelease. Every string handle (orvString) that a function
 * returns belongs to the caller and is freed with orvStringFree; the one exception is the handle
 * of orvContainerGetStringByIndex, which the container keeps owning. A text is always passed as a
 * string handle that the caller made with orvStringCreateW or orvStringCreateA (or received) and
 * keeps owning; a null string handle as a text is refused with ORV_STATUS_INVALID_ARGUMENT. The
 * pointer of orvStringCStrW, and the pointers of the orvContainerGetArray... functions, of
 * orvContainerGetWritableArrayUInt8 and of orvContainerGetStringByIndex, point into the object
 * and stay valid until that object changes or is released. A string handle is not an object
 * handle: never give one to orvAddRef or orvRelease.
 *
 * Threads. Calls may come from any thread. Environments, stores, instances, matrices and bulks
 * lock for each call, so threads may share them. Containers, instance lists, store lists, entity
 * lists and the display-names object take no lock: one of them must not be used by two threads
 * at the same time (two threads moving the elements of one list, or resizing one container,
 * corrupt it); give each thread its own, or lock around them. A status word must not be shared
 * by threads that call at the same time. The orvCleanup that shuts the library down must not
 * run while another thread is inside a call. Each thread has its own user message
 * (orvGetUserMessage), the text meant for the person at the client that the last failing
 * environment call of that thread left.
 *
 * Types. A text character is char16_t (UTF-16, so u"text" works in C and C++); the narrow
 * functions take UTF-8. A bool is an int32_t, 1 or 0. Value type codes, container sizes and
 * indices are uint32_t; bulk sizes and indices are uint64_t. A flag is a uint16_t.
 */
#ifndef ORV_ORV_H
#define ORV_ORV_H

#include <stdint.h>

#ifdef __cplusplus
#define ORV_EXTERN_C_BEGIN extern "C" {
#define ORV_EXTERN_C_END }
#else
#include <uchar.h>
#define ORV_EXTERN_C_BEGIN
#define ORV_EXTERN_C_END
#endif

/* The library defines ORV_BUILD_LIBRARY while it compiles itself; for a user ORV_API is empty. */
#ifdef ORV_BUILD_LIBRARY
#define ORV_API __attribute__((visibility("default")))
#else
#define ORV_API
#endif

ORV_EXTERN_C_BEGIN

/* ---- Value types and flags ---- */

/* The type of the values of a container, an attribute or a channel (a uint32_t wherever it is
 * passed). */
enum orvValueType {
  ORV_TYPE_NONE = 0, /* no type yet: an empty container */
  ORV_TYPE_INT8 = 1,
  ORV_TYPE_INT16 = 2,
  ORV_TYPE_INT32 = 3,
  ORV_TYPE_INT64 = 4,
  ORV_TYPE_UINT8 = 5,
  ORV_TYPE_UINT16 = 6,
  ORV_TYPE_UINT32 = 7,
  ORV_TYPE_UINT64 = 8,
  ORV_TYPE_FLOAT32 = 9,
  ORV_TYPE_FLOAT64 = 10,
  ORV_TYPE_STRING = 23,
  ORV_TYPE_ENUM = 24, /* an enumeration; its elements read and write as texts */
  ORV_TYPE_TIME = 30, /* orvTime */
  ORV_TYPE_INSTANCE = 40,
  ORV_TYPE_STORE = 41
};

/* The flag of a valid value; a value without a flag of its own has this one. */
#define ORV_FLAG_VALID 15

/* ---- Status codes ---- */

enum orvStatusCode {
  ORV_STATUS_SUCCESS = 0,
  ORV_STATUS_NO_VALUE = -500,                      /* the value is not set */
  ORV_STATUS_NO_DATA = -501,                       /* nothing found there, e.g. no such channel */
  ORV_STATUS_NO_FLAGS = -502,                      /* the values carry no flags */
  ORV_STATUS_TYPE_NOT_ALLOWED = -503,              /* this value type is not allowed here */
  ORV_STATUS_FLAG_NOT_SUPPORTED = -504,            /* this flag value is not supported */
  ORV_STATUS_OUT_OF_MEMORY = -800,                 /* memory is exhausted */
  ORV_STATUS_RUNTIME_TOO_OLD = -1000,              /* the library is older than the client asked */
  ORV_STATUS_INTERNAL_ERROR = -1001,               /* an unexpected failure inside the library */
  ORV_STATUS_ILLEGAL_CONVERSION = -1002,           /* the value cannot be converted to that type */
  ORV_STATUS_NOT_IMPLEMENTED = -1003,              /* this object does not offer the operation */
  ORV_STATUS_ILLEGAL_CONTENT = -1004,              /* the object holds content unfit for the call */
  ORV_STATUS_INVALID_PERSISTENT_KEY = -1005,       /* the persistent key cannot be read */
  ORV_STATUS_INVALID_ARGUMENT = -1007,             /* a parameter is null or out of its range */
  ORV_STATUS_TIMEOUT = -1008,                      /* the operation waited too long */
  ORV_STATUS_INVALID_HANDLE = -1010,               /* a null handle, or one without that face */
  ORV_STATUS_INVALID_STORE = -1011,                /* not a store of this library */
  ORV_STATUS_INVALID_INSTANCE = -1012,             /* not an instance of this store or entity */
  ORV_STATUS_INVALID_CONTAINER = -1013,            /* the container cannot take this */
  ORV_STATUS_INVALID_ENTITY = -1014,               /* not an entity of this store */
  ORV_STATUS_CONTAINER_TYPE_MISMATCH = -1100,      /* the container holds another type */
  ORV_STATUS_CONTAINER_CONVERSION_FAILED = -1101,  /* its values cannot take the new type */
  ORV_STATUS_CONTAINER_INDEX_OUT_OF_RANGE = -1102, /* index not below the container's size */
  ORV_STATUS_INST_LIST_INDEX_OUT_OF_RANGE = -1200, /* index not below the list's size */
  ORV_STATUS_STORE_LIST_INDEX_OUT_OF_RANGE = -1300, /* index not below the list's size */
  ORV_STATUS_STORE_READ_ONLY = -1302,               /* the store refuses every change */
  ORV_STATUS_INSTANCE_NOT_FOUND = -1303,            /* no instance has this key */
  ORV_STATUS_ENTITY_NOT_FOUND = -1304,              /* the model has no such entity */
  ORV_STATUS_NO_WRITE_ACCESS = -1309,               /* the store's file cannot be written */
  ORV_STATUS_OPERATION_FAILED = -1333,              /* the store could not carry out the request */
  ORV_STATUS_UNDO_STEP_FAILED = -1400,              /* an undo step could not be made or undone */
  ORV_STATUS_UNDO_NOT_SUPPORTED = -1403,            /* this store has no undo */
  ORV_STATUS_UNDO_WRONG_STATE = -1404,              /* undo is not in a state that allows this */
  ORV_STATUS_INVALID_PATH = -1500,                  /* the node path or filter does not parse */
  ORV_STATUS_PATH_NOT_WRITABLE = -1501,             /* what the path addresses cannot be written */
  ORV_STATUS_PATH_NOT_SINGLE_INSTANCE = -1502,      /* the path yields not exactly one instance */
  ORV_STATUS_PATH_FILTER_NOT_APPLICABLE = -1503,    /* a filter is used where none can apply */
  ORV_STATUS_INSTANCE_DELETED = -1600,              /* the instance no longer exists */
  ORV_STATUS_ATTRIBUTE_NOT_FOUND = -1601, /* the entity has no such attribute or relation */
  ORV_STATUS_INVALID_MATRIX_TYPE = -1602, /* no matrix of this type can be made */
  ORV_STATUS_ENTITY_LIST_INDEX_OUT_OF_RANGE = -1700, /* index not below the list's size */
  ORV_STATUS_NO_BASE_TYPE = -1800,                   /* the entity has no base type */
  ORV_STATUS_NO_SUPERTYPE = -1801,                   /* the entity has no supertype */
  ORV_STATUS_UNKNOWN_ENTITY_ATTRIBUTE = -1803,       /* the entity has no attribute of that name */
  ORV_STATUS_NO_ENUMERATION = -1804,                 /* the attribute is no enumeration */
  ORV_STATUS_INVALID_ENUM_VALUE = -1805,             /* no such item in the enumeration */
  ORV_STATUS_FILE_NOT_FOUND = -1900,                 /* the file does not exist */
  ORV_STATUS_STORES_OPEN = -1901,                    /* refused while stores are open */
  ORV_STATUS_UNKNOWN_STORE_NAME = -1903,             /* no store is defined under this name */
  ORV_STATUS_NO_PERSISTENT_KEY = -1904,              /* this object has no persistent key */
  ORV_STATUS_MODE_NOT_SUPPORTED = -1905,             /* the mode is not supported */
  ORV_STATUS_STORE_TYPE_MISSING = -1906,             /* neither a store name nor a type was given */
  ORV_STATUS_PERMISSION_DENIED = -1908,              /* the user may not do this */
  ORV_STATUS_INVALID_CHANNEL = -2000,                /* not a channel of this matrix */
  ORV_STATUS_INVALID_CHANNEL_NAME = -2001,           /* a channel of this name exists already */
  ORV_STATUS_BULK_TOO_LARGE = -2100,                 /* more values than a uint32_t counts */
  ORV_STATUS_NO_UNIT = -2103,                        /* the channel has no unit */
  ORV_STATUS_CANNOT_SET_UNIT = -2104,                /* the unit cannot be set */
  ORV_STATUS_BULK_READ_FAILED = -2105,               /* the values could not be read */
  ORV_STATUS_BULK_WRITE_FAILED = -2106,              /* the values could not be written */
  ORV_STATUS_BULK_NO_DATA = -2107,                   /* the bulk holds no data */
  ORV_STATUS_DATA_ACCESS_FAILED = -4100,             /* the stored data could not be reached */
  ORV_STATUS_INSTANCE_ATTRIBUTE_NOT_FOUND = -4108,   /* no instance attribute of that name */
  ORV_STATUS_NO_VALUE_SEQUENCE = -4109,              /* the column has no value sequence */
  ORV_STATUS_INSTANCE_ATTRIBUTE_TYPE_NOT_SUPPORTED = -4110, /* no instance attribute type */
  ORV_STATUS_UNITS_NOT_CONVERTIBLE = -4115,                 /* the two units do not convert */
  ORV_STATUS_NOT_A_MEASUREMENT = -4118,                     /* the instance is no measurement */
  ORV_STATUS_PLUGIN_NOT_AVAILABLE = -4125, /* unknown store type, or its format is missing */
  ORV_STATUS_MULTIPLE_INDEPENDENT_CHANNELS = -4131, /* a submatrix has two independent columns */
  ORV_STATUS_FILE_ERROR = -4200                     /* a damaged or foreign file, a failed write, a
                                                     * commit conflict */
};

/* ---- Handles and values ---- */

/* A point in time: fraction of a second in units of 2^-64, and whole seconds since 1904-01-01
 * 00:00:00, in no time zone. Passed and returned by value. */
typedef struct {
  uint64_t fraction;
  int64_t seconds;
} orvTime;

typedef struct orvStringHandle* orvString; /* a text; not an object, freed with orvStringFree */
typedef struct orvEnvironmentHandle* orvEnvironment;
typedef struct orvStoreHandle* orvStore;
typedef struct orvModelHandle* orvModel; /* the model face of a store */
typedef struct orvStoreListHandle* orvStoreList;
typedef struct orvAuthenticationHandle* orvAuthentication;
typedef struct orvFileControlHandle* orvFileControl;
typedef struct orvToolboxHandle* orvToolbox;
typedef struct orvInstanceHandle* orvInstance;
typedef struct orvInstListHandle* orvInstList;
typedef struct orvEntityHandle* orvEntity;
typedef struct orvEntityListHandle* orvEntityList;
typedef struct orvAttributeHandle* orvAttribute;
typedef struct orvMatrixHandle* orvMatrix;
typedef struct orvBulkHandle* orvBulk;
typedef struct orvContainerHandle* orvContainer;

/* ---- Start-up and shut-down ----
 * Calls pair up: the first orvInit or orvInitEmbedded of a sequence starts the library, and the
 * orvCleanup that matches the last of them shuts it down and releases its environments; no other
 * thread may be inside a call of the library while it runs. */

ORV_API void orvInit(void);         /* starts the library, or counts one more start-up */
ORV_API void orvInitEmbedded(void); /* as orvInit, for a library embedded in another program */
ORV_API void Init(void);            /* the same as orvInit */
ORV_API void orvCleanup(void);      /* matches one start-up call; the last shuts down */
ORV_API void Cleanup(void);         /* the same as orvCleanup */

/* ---- Strings and handles ---- */

/* A new string handle holding a copy of text (null: the empty text); the caller frees it. */
ORV_API orvString orvStringCreateW(const char16_t* text, int32_t* status);
/* As orvStringCreateW, from UTF-8. */
ORV_API orvString orvStringCreateA(const char* text, int32_t* status);
/* Replaces the text of string with a copy of text (null: the empty text). */
ORV_API void orvStringAssignW(orvString string, const char16_t* text, int32_t* status);
/* As orvStringAssignW, from UTF-8. */
ORV_API void orvStringAssignA(orvString string, const char* text, int32_t* status);
/* The NUL-terminated characters of string, owned by it; never null (an empty text on failure). */
ORV_API const char16_t* orvStringCStrW(orvString string, int32_t* status);
/* Frees a string handle that the caller owns; null does nothing. */
ORV_API void orvStringFree(orvString string);

/* Adds a reference to any object handle; returns the new count (0 for null). */
ORV_API uint32_t orvAddRef(void* handle);
/* Gives back a reference; returns the new count, 0 when the object is gone (and for null). */
ORV_API uint32_t orvRelease(void* handle);

/* A new string handle with the calling thread's user message (empty when there is none). */
ORV_API orvString orvGetUserMessage(int32_t* status);
/* The environment of this id, made on first use, with a reference for the caller. clientVersion
 * is the packed version the client was built for: major in bits 22-27, minor 18-21, update 14-17,
 * build 0-13; a version newer than the library's gives ORV_STATUS_RUNTIME_TOO_OLD. clientText
 * must not be null and is otherwise unused. */
ORV_API orvEnvironment orvGetEnvironment(uint32_t environmentId, orvString clientText,
                                         uint32_t clientVersion, int32_t* status);

/* ---- Environments ----
 * The functions that open or make stores leave a text for the person at the client in the
 * thread's user message when they fail, and clear it when they start. */

/* A new list of the stores open in this environment. */
ORV_API orvStoreList orvEnvironmentListStores(orvEnvironment environment, int32_t* status);
/* Sets the environment option name to the value held by the container (the caller keeps it). */
ORV_API void orvEnvironmentSetParameter(orvEnvironment environment, orvString name,
                                        orvContainer value, int32_t* status);
/* A new container with the value of the environment option name. */
ORV_API orvContainer orvEnvironmentGetParameter(orvEnvironment environment, orvString name,
                                                int32_t* status);
/* Opens the store defined under storeName (or re-uses the open one); authentication may be null. */
ORV_API orvStore orvEnvironmentConnectStoreName(orvEnvironment environment, orvString storeName,
                                                orvAuthentication authentication, int32_t* status);
/* Opens a store of storeType described by the parameter text; authentication may be null. */
ORV_API orvStore orvEnvironmentConnectParameter(orvEnvironment environment, orvString storeName,
                                                orvString storeType, orvString parameter,
                                                orvAuthentication authentication, int32_t* status);
/* A new, empty authentication object. */
ORV_API orvAuthentication orvEnvironmentCreateAuthentication(orvEnvironment environment,
                                                             int32_t* status);
/* A new container with the stores or instances that the persistent key names. */
ORV_API orvContainer orvEnvironmentEvalPersistentKey(orvEnvironment environment,
                                                     orvString persistentKey, int32_t* status);
/* Makes a new store of storeType with the model of modelStore. */
ORV_API orvStore orvEnvironmentCreateNew(orvEnvironment environment, orvString storeName,
                                         orvString storeType, orvString parameter,
                                         orvStore modelStore, int32_t* status);
/* Imports a store; importMode 0 opens it, 1 loads a writable copy whose file is never written. */
ORV_API orvStore orvEnvironmentImportParameter(orvEnvironment environment, orvString storeName,
                                               orvString storeType, orvString parameter,
                                               orvAuthentication authentication,
                                               uint32_t importMode, int32_t* status);
/* Writes store as a store of storeType to where the parameter text says. */
ORV_API void orvEnvironmentExportParameter(orvEnvironment environment, orvStore store,
                                           orvString storeType, orvString parameter,
                                           orvAuthentication authentication, int32_t* status);
/* A new store in memory made from the text of a serialized store (orvStoreSerialize). */
ORV_API orvStore orvEnvironmentDeserializeStore(orvEnvironment environment,
                                                orvString serializedStore, int32_t* status);
/* Registers the model URI file at the absolute path; 0 when the registration was deferred. */
ORV_API int32_t orvEnvironmentRegisterUri(orvEnvironment environment, orvString path,
                                          int32_t* status);
/* Opens the store file fileName of storeType; mode 0 reads only, any other mode needs write
 * access, mode 2 makes a missing file and mode 3 always a new store. model is the element that
 * names the model of a new file, "<model>" with a namespace URI or a model file's path in it;
 * empty for the built-in model. */
ORV_API orvStore orvEnvironmentConnectFile(orvEnvironment environment, orvString fileName,
                                           orvString storeType, uint32_t mode, orvString model,
                                           orvAuthentication authentication, int32_t* status);
/* A new file control for the files of storeType (empty: chosen by each file's extension). */
ORV_API orvFileControl orvEnvironmentGetFileControl(orvEnvironment environment, orvString storeType,
                                                    int32_t* status);
/* A new toolbox. */
ORV_API orvToolbox orvEnvironmentGetToolbox(orvEnvironment environment, int32_t* status);
/* Asks the format of storeType to compare the version text with its own; 3 when it cannot. */
ORV_API uint32_t orvEnvironmentCompareVersion(orvEnvironment environment, orvString storeType,
                                              orvString version, int32_t* status);
/* The library's packed version; handle is any handle of an environment. */
ORV_API uint32_t orvEnvironmentGetOrvVersion(void* handle, int32_t* status);
/* The id the environment was made with; handle is any handle of an environment. */
ORV_API uint32_t orvEnvironmentGetEnvironmentId(void* handle, int32_t* status);
/* The packed client version the environment was made with; handle is any handle of one. */
ORV_API uint32_t orvEnvironmentGetClientOrvVersion(void* handle, int32_t* status);

/* ---- Stores ---- */

ORV_API orvString orvStoreGetName(orvStore store, int32_t* status); /* new string */
ORV_API orvString orvStoreGetType(orvStore store, int32_t* status); /* new string */
/* A new string with the parameter text the store was opened with. */
ORV_API orvString orvStoreGetParameter(orvStore store, int32_t* status);
/* Replaces the store's parameter text. */
ORV_API void orvStoreChangeParameter(orvStore store, orvString parameter, int32_t* status);
ORV_API orvString orvStoreGetShortDescription(orvStore store, int32_t* status); /* new string */
ORV_API orvString orvStoreGetLongDescription(orvStore store, int32_t* status);  /* new string */
/* Starts an undo step (initialising undo first when needed); returns its number. */
ORV_API uint32_t orvStoreBeginTransaction(orvStore store, int32_t* status);
/* Undoes the changes back to the step that orvStoreBeginTransaction returned. */
ORV_API void orvStoreRollbackTransaction(orvStore store, uint32_t step, int32_t* status);
/* Commits every change of the store to its file, atomically. */
ORV_API void orvStoreCommitTransaction(orvStore store, int32_t* status);
/* A new instance of the entity. */
ORV_API orvInstance orvStoreCreateInstance(orvStore store, orvEntity entity, int32_t* status);
/* A new instance of the entity of that name. */
ORV_API orvInstance orvStoreCreateInstanceByEntityName(orvStore store, orvString entityName,
                                                       int32_t* status);
/* The store property id; property 2 is non-zero when the store cannot be written. */
ORV_API uint32_t orvStoreGetProperty(orvStore store, uint32_t propertyId, int32_t* status);
ORV_API void orvStoreSetProperty(orvStore store, uint32_t propertyId, uint32_t value,
                                 int32_t* status);
/* The instance of that key (orvInstanceGetKey). */
ORV_API orvInstance orvStoreEvalInstKey(orvStore store, orvString instanceKey, int32_t* status);
/* The model face of the same store; releasing it releases the store. */
ORV_API orvModel orvStoreGetModel(orvStore store, int32_t* status);
/* Takes up the file's newer version when the store holds no changes. */
ORV_API void orvStoreRefresh(orvStore store, int32_t* status);
/* A copy, in this store, of root and the tree it owns; returns the new root. */
ORV_API orvInstance orvStoreDuplicateInstanceTree(orvStore store, orvInstance root,
                                                  int32_t* status);
/* Writes the whole store as one document to the absolute path; -4200, leaving the file as it
   was, when a store open in this process holds that file or the user may not write it. */
ORV_API void orvStoreSerialize(orvStore store, orvString path, int32_t* status);
ORV_API orvEnvironment orvStoreGetEnvironment(orvStore store, int32_t* status);

/* ---- Models ---- */

/* A new list of every entity of the model. */
ORV_API orvEntityList orvModelListEntities(orvModel model, int32_t* status);
ORV_API orvEntity orvModelGetEntity(orvModel model, orvString entityName, int32_t* status);
/* The entity of an instance of the model's own store; ORV_STATUS_INVALID_INSTANCE for another's. */
ORV_API orvEntity orvModelGetEntityOfInstance(orvModel model, orvInstance instance,
                                              int32_t* status);
/* 1 when the model contains the data model of that name. */
ORV_API int32_t orvModelContainsDatamodel(orvModel model, orvString name, int32_t* status);

/* ---- Entities and attributes ---- */

ORV_API orvString orvEntityGetName(orvEntity entity, int32_t* status); /* new string */
/* A new String container with the names of the entity's attributes. */
ORV_API orvContainer orvEntityListAttributes(orvEntity entity, int32_t* status);
ORV_API orvEntity orvEntityGetBasetype(orvEntity entity, int32_t* status);
ORV_API orvEntity orvEntityGetSupertype(orvEntity entity, int32_t* status);
/* A new list of the entity's direct subtypes. */
ORV_API orvEntityList orvEntityGetSubtypes(orvEntity entity, int32_t* status);
/* A new string with the base name of the attribute. */
ORV_API orvString orvEntityGetBaseAttribute(orvEntity entity, orvString attributeName,
                                            int32_t* status);
/* The value type code of the attribute. */
ORV_API uint32_t orvEntityGetAttributeType(orvEntity entity, orvString attributeName,
                                           int32_t* status);
/* The entity that the reference attribute points to. */
ORV_API orvEntity orvEntityGetReferencedEntity(orvEntity entity, orvString attributeName,
                                               int32_t* status);
/* A new String container with the items of the enumeration attribute. */
ORV_API orvContainer orvEntityGetEnumStrings(orvEntity entity, orvString attributeName,
                                             int32_t* status);
/* 1 when entity is other or derives from it. */
ORV_API int32_t orvEntityIsDerivedFrom(orvEntity entity, orvEntity other, int32_t* status);
ORV_API orvAttribute orvEntityGetAttribute(orvEntity entity, orvString attributeName,
                                           int32_t* status);
ORV_API int32_t orvEntityDoesAttributeExist(orvEntity entity, orvString attributeName,
                                            int32_t* status);                  /* 1 or 0 */
ORV_API orvString orvEntityGetNamespaceUri(orvEntity entity, int32_t* status); /* new string */

/* An entity list has a cursor: orvEntityListGetNext returns the entity there and advances. It
 * takes no lock: use one list from one thread at a time. */
ORV_API uint32_t orvEntityListSize(orvEntityList list, int32_t* status);
ORV_API orvEntity orvEntityListGetNext(orvEntityList list, int32_t* status); /* null at the end */
ORV_API orvEntity orvEntityListGetAt(orvEntityList list, uint32_t index, int32_t* status);
ORV_API void orvEntityListRewind(orvEntityList list, int32_t* status); /* cursor to the start */

ORV_API orvString orvAttributeGetAppName(orvAttribute attribute, int32_t* status);  /* new */
ORV_API orvString orvAttributeGetBaseName(orvAttribute attribute, int32_t* status); /* new */
/* The value type code; an enumeration gives ORV_TYPE_ENUM. */
ORV_API uint32_t orvAttributeGetType(orvAttribute attribute, int32_t* status);
/* Fills both: the least and the most number of values (both pointers are required). */
ORV_API void orvAttributeGetCardinality(orvAttribute attribute, int32_t* minimum, int32_t* maximum,
                                        int32_t* status);
ORV_API int32_t orvAttributeIsOptional(orvAttribute attribute, int32_t* status); /* 1 or 0 */
ORV_API int32_t orvAttributeIsScalar(orvAttribute attribute, int32_t* status);   /* 1 or 0 */
/* The entity that a reference attribute points to. */
ORV_API orvEntity orvAttributeGetReference(orvAttribute attribute, int32_t* status);
ORV_API orvEntity orvAttributeGetParentEntity(orvAttribute attribute, int32_t* status);
/* A new String container with the items of the enumeration. */
ORV_API orvContainer orvAttributeGetEnumStrings(orvAttribute attribute, int32_t* status);
/* The number of the enumeration item. */
ORV_API int32_t orvAttributeGetEnumValue(orvAttribute attribute, orvString item, int32_t* status);
/* A new string with the enumeration item of that number. */
ORV_API orvString orvAttributeGetEnumString(orvAttribute attribute, int32_t value, int32_t* status);

/* ---- Instances ----
 * Once the instance is deleted (through any handle, or by a rollback or refresh that removes it),
 * every function that reads or changes it fails with ORV_STATUS_INSTANCE_DELETED. A few answer
 * first what needs no instance: orvInstanceIsValidInstanceAttributeName with flags 0 gives 1,
 * orvInstanceDoesAttributeExist with a dotted path gives 0, orvInstanceIsKindOf with a null
 * entity or one of another store gives ORV_STATUS_INVALID_ENTITY, orvInstanceGetTypedMatrix with
 * matrix type 0 gives ORV_STATUS_INVALID_MATRIX_TYPE, and orvNodeEvalPath gives
 * ORV_STATUS_NOT_IMPLEMENTED on any node. A matrix or bulk made before the deletion fails too:
 * orvBulkGetValues with ORV_STATUS_BULK_NO_DATA, the others with ORV_STATUS_INSTANCE_DELETED. */

/* A new string with the instance's key, which survives commit and reopening. */
ORV_API orvString orvInstanceGetKey(orvInstance instance, int32_t* status);
/* The matrix of a measurement. */
ORV_API orvMatrix orvInstanceGetMatrix(orvInstance instance, int32_t* status);
/* The matrix of a measurement, as the given matrix type. */
ORV_API orvMatrix orvInstanceGetTypedMatrix(orvInstance instance, uint16_t matrixType,
                                            int32_t* status);
/* A bulk over the values of the attribute. */
ORV_API orvBulk orvInstanceGetBulk(orvInstance instance, orvString attributeName, int32_t* status);
/* A new child through the relation. */
ORV_API orvInstance orvInstanceCreateChild(orvInstance instance, orvString relationName,
                                           int32_t* status);
/* A new child of the entity (null: the relation's own) through the relation. */
ORV_API orvInstance orvInstanceCreateConcreteChild(orvInstance instance, orvString relationName,
                                                   orvEntity entity, int32_t* status);
/* Deletes the child, and what it owns. */
ORV_API void orvInstanceDeleteChild(orvInstance instance, orvString relationName, orvInstance child,
                                    int32_t* status);
/* Deletes the instance, what it owns, and every reference to it. */
ORV_API void orvInstanceDeleteInstance(orvInstance instance, int32_t* status);
/* Commits the changes of the whole store. */
ORV_API void orvInstanceCommitInstance(orvInstance instance, int32_t* status);
/* The value type code of the instance attribute. */
ORV_API uint32_t orvInstanceGetInstAttrType(orvInstance instance, orvString name, int32_t* status);
/* Adds an instance attribute of the value type code. */
ORV_API void orvInstanceCreateInstAttr(orvInstance instance, orvString name, uint32_t type,
                                       int32_t* status);
ORV_API void orvInstanceDeleteInstAttr(orvInstance instance, orvString name, int32_t* status);
ORV_API orvStore orvInstanceGetStore(orvInstance instance, int32_t* status);
/* Non-zero when the instance is of the entity or a subtype of it. */
ORV_API int32_t orvInstanceIsKindOf(orvInstance instance, orvEntity entity, int32_t* status);
/* Drops cached values of an unchanged instance, so that they are read again. */
ORV_API void orvInstanceRefresh(orvInstance instance, int32_t* status);
/* Appends child to the relation. */
ORV_API void orvInstanceAddChild(orvInstance instance, orvString relationName, orvInstance child,
                                 int32_t* status);
/* Takes child out of the relation without deleting it. */
ORV_API void orvInstanceRemoveChild(orvInstance instance, orvString relationName, orvInstance child,
                                    int32_t* status);
/* Replaces every Float64 value oldValue in the tree below the instance by newValue. */
ORV_API void orvInstanceReplaceInInstanceTreeFloat64(orvInstance instance, double oldValue,
                                                     double newValue, int32_t* status);
/* Inserts child into the relation at position. */
ORV_API void orvInstanceAddChildAt(orvInstance instance, orvString relationName, orvInstance child,
                                   int32_t position, int32_t* status);
/* The child of that name in the relation; null without an error when there is none. It compares
 * the children's names one by one, so each call costs their number: for many look-ups read the
 * names once with orvNodeGetValue(instance, "relation.name") beside orvNodeGetInstList. */
ORV_API orvInstance orvInstanceGetChildByName(orvInstance instance, orvString relationName,
                                              orvString childName, int32_t* status);
/* The child of that name, made (of entity; null: the relation's own) when there is none. */
ORV_API orvInstance orvInstanceGetOrCreateChildByName(orvInstance instance, orvString relationName,
                                                      orvString childName, orvEntity entity,
                                                      int32_t* status);
/* A new String container with the names of the instance attributes. */
ORV_API orvContainer orvInstanceGetInstanceAttributes(orvInstance instance, int32_t* status);
/* 1 when name may name a new instance attribute. */
ORV_API int32_t orvInstanceIsValidInstanceAttributeName(orvInstance instance, orvString name,
                                                        uint32_t flags, int32_t* status);
/* The child at index in the relation; null without an error past the end. */
ORV_API orvInstance orvInstanceGetChildByIndex(orvInstance instance, orvString relationName,
                                               uint32_t index, int32_t* status);
/* 1 when the attribute name or dotted path exists for the instance. */
ORV_API int32_t orvInstanceDoesAttributeExist(orvInstance instance, orvString attributeName,
                                              int32_t* status);

/* handle is any handle of an instance. New strings with the path and the name of its file. */
ORV_API orvString orvInstanceInfoGetFilePath(void* handle, int32_t* status);
ORV_API orvString orvInstanceInfoGetFileName(void* handle, int32_t* status);

/* ---- Instance lists ----
 * A list holds a reference to each instance, and a cursor for orvInstListGetNext. It takes no
 * lock: use one list from one thread at a time. */

ORV_API orvInstList orvCreateInstList(int32_t* status); /* a new, empty list */
ORV_API uint32_t orvInstListSize(orvInstList list, int32_t* status);
/* The instance at the cursor, and the cursor advanced; null at the end. */
ORV_API orvInstance orvInstListGetNext(orvInstList list, int32_t* status);
ORV_API orvInstance orvInstListGetAt(orvInstList list, uint32_t index, int32_t* status);
ORV_API void orvInstListRewind(orvInstList list, int32_t* status); /* cursor to the start */
ORV_API void orvInstListClear(orvInstList list, int32_t* status);  /* releases every instance */
/* Appends instance (the list takes a reference of its own). */
ORV_API void orvInstListPushBack(orvInstList list, orvInstance instance, int32_t* status);
/* Moves the instance at from to the position to. */
ORV_API void orvInstListMove(orvInstList list, uint32_t from, uint32_t to, int32_t* status);
/* Inserts instance before index (the list takes a reference of its own). */
ORV_API void orvInstListInsertAt(orvInstList list, orvInstance instance, uint32_t index,
                                 int32_t* status);
ORV_API void orvInstListDeleteAt(orvInstList list, uint32_t index, int32_t* status);
ORV_API void orvInstListSwap(orvInstList list, uint32_t first, uint32_t second, int32_t* status);

/* ---- Nodes ----
 * handle is any handle of an object that values can be read from by node path: an environment,
 * store, instance list, instance or container. Typed reads and writes convert the value. */

/* A new container with what the path addresses. */
ORV_API orvContainer orvNodeGetValue(void* handle, orvString path, int32_t* status);
/* Writes the container's values to what the path addresses.
 * The filter and index of the path's last name are ignored: its whole value list is written. */
ORV_API void orvNodeSetValue(void* handle, orvString path, orvContainer value, int32_t* status);
ORV_API orvInstance orvNodeGetInstance(void* handle, orvString path, int32_t* status);
ORV_API orvInstList orvNodeGetInstList(void* handle, orvString path, int32_t* status);
ORV_API uint8_t orvNodeGetScalarUInt8(void* handle, orvString path, int32_t* status);
ORV_API uint16_t orvNodeGetScalarUInt16(void* handle, orvString path, int32_t* status);
ORV_API uint32_t orvNodeGetScalarUInt32(void* handle, orvString path, int32_t* status);
ORV_API uint64_t orvNodeGetScalarUInt64(void* handle, orvString path, int32_t* status);
ORV_API int8_t orvNodeGetScalarInt8(void* handle, orvString path, int32_t* status);
ORV_API int16_t orvNodeGetScalarInt16(void* handle, orvString path, int32_t* status);
ORV_API int32_t orvNodeGetScalarInt32(void* handle, orvString path, int32_t* status);
ORV_API int64_t orvNodeGetScalarInt64(void* handle, orvString path, int32_t* status);
ORV_API float orvNodeGetScalarFloat32(void* handle, orvString path, int32_t* status);
ORV_API double orvNodeGetScalarFloat64(void* handle, orvString path, int32_t* status);
ORV_API orvString orvNodeGetScalarString(void* handle, orvString path, int32_t* status); /* new */
ORV_API orvTime orvNodeGetScalarTime(void* handle, orvString path, int32_t* status);
ORV_API uint16_t orvNodeGetScalarFlag(void* handle, orvString path, int32_t* status);
/* Writes the instance (null: no instance) to the reference that the path addresses. */
ORV_API void orvNodeSetInstance(void* handle, orvString path, orvInstance instance,
                                int32_t* status);
ORV_API void orvNodeSetInstList(void* handle, orvString path, orvInstList list, int32_t* status);
ORV_API void orvNodeSetScalarUInt8(void* handle, orvString path, uint8_t value, int32_t* status);
ORV_API void orvNodeSetScalarUInt16(void* handle, orvString path, uint16_t value, int32_t* status);
ORV_API void orvNodeSetScalarUInt32(void* handle, orvString path, uint32_t value, int32_t* status);
ORV_API void orvNodeSetScalarUInt64(void* handle, orvString path, uint64_t value, int32_t* status);
ORV_API void orvNodeSetScalarInt8(void* handle, orvString path, int8_t value, int32_t* status);
ORV_API void orvNodeSetScalarInt16(void* handle, orvString path, int16_t value, int32_t* status);
ORV_API void orvNodeSetScalarInt32(void* handle, orvString path, int32_t value, int32_t* status);
ORV_API void orvNodeSetScalarInt64(void* handle, orvString path, int64_t value, int32_t* status);
ORV_API void orvNodeSetScalarFloat32(void* handle, orvString path, float value, int32_t* status);
ORV_API void orvNodeSetScalarFloat64(void* handle, orvString path, double value, int32_t* status);
ORV_API void orvNodeSetScalarString(void* handle, orvString path, orvString value, int32_t* status);
ORV_API void orvNodeSetScalarTime(void* handle, orvString path, orvTime value, int32_t* status);
ORV_API void orvNodeSetScalarFlag(void* handle, orvString path, uint16_t flag, int32_t* status);
/* A new string with the persistent key of the store, instance or list (and of a container of
 * those). The key holds each store's parameter text as it is, so it holds any password that the
 * parameter text holds: keep it as you keep that. */
ORV_API orvString orvNodeGetPersistentKey(void* handle, int32_t* status);
/* Refused by every object (ORV_STATUS_NOT_IMPLEMENTED); always returns null. */
ORV_API void* orvNodeEvalPath(void* handle, orvString path, int32_t* status);

/* ---- Containers ----
 * A container holds values of one type (orvContainerGetType). The UInt16, UInt32, UInt64 and
 * Int8 functions answer ORV_STATUS_NOT_IMPLEMENTED. A GetArray pointer is null when the
 * container holds no values; a CopyToArray target holds orvContainerSize elements. A container
 * takes no lock: use one container from one thread at a time. */

ORV_API orvContainer orvCreateContainer(int32_t* status); /* a new, empty container */
ORV_API uint32_t orvContainerSize(orvContainer container, int32_t* status);
/* Sets the number of values, keeping the first ones. */
ORV_API void orvContainerResize(orvContainer container, uint32_t count, int32_t* status);
ORV_API void orvContainerClear(orvContainer container, int32_t* status); /* no values, no type */
ORV_API uint32_t orvContainerGetType(orvContainer container, int32_t* status);
/* Converts the values to the value type code; returns the previous type code. */
ORV_API uint32_t orvContainerChangeType(orvContainer container, uint32_t type, int32_t* status);

ORV_API uint8_t orvContainerGetScalarUInt8(orvContainer container, int32_t* status);
ORV_API const uint8_t* orvContainerGetArrayUInt8(orvContainer container, int32_t* status);
/* The container's own bytes, writable in place; valid until the container changes. */
ORV_API uint8_t* orvContainerGetWritableArrayUInt8(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayUInt8(orvContainer container, uint8_t* target, int32_t* status);
ORV_API void orvContainerSetScalarUInt8(orvContainer container, uint8_t value, int32_t* status);
ORV_API void orvContainerSetArrayUInt8(orvContainer container, const uint8_t* values,
                                       uint32_t count, int32_t* status);

ORV_API uint16_t orvContainerGetScalarUInt16(orvContainer container, int32_t* status);
ORV_API const uint16_t* orvContainerGetArrayUInt16(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayUInt16(orvContainer container, uint16_t* target,
                                           int32_t* status);
ORV_API void orvContainerSetScalarUInt16(orvContainer container, uint16_t value, int32_t* status);
ORV_API void orvContainerSetArrayUInt16(orvContainer container, const uint16_t* values,
                                        uint32_t count, int32_t* status);

ORV_API uint32_t orvContainerGetScalarUInt32(orvContainer container, int32_t* status);
ORV_API const uint32_t* orvContainerGetArrayUInt32(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayUInt32(orvContainer container, uint32_t* target,
                                           int32_t* status);
ORV_API void orvContainerSetScalarUInt32(orvContainer container, uint32_t value, int32_t* status);
ORV_API void orvContainerSetArrayUInt32(orvContainer container, const uint32_t* values,
                                        uint32_t count, int32_t* status);

ORV_API uint64_t orvContainerGetScalarUInt64(orvContainer container, int32_t* status);
ORV_API const uint64_t* orvContainerGetArrayUInt64(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayUInt64(orvContainer container, uint64_t* target,
                                           int32_t* status);
ORV_API void orvContainerSetScalarUInt64(orvContainer container, uint64_t value, int32_t* status);
ORV_API void orvContainerSetArrayUInt64(orvContainer container, const uint64_t* values,
                                        uint32_t count, int32_t* status);

ORV_API int8_t orvContainerGetScalarInt8(orvContainer container, int32_t* status);
ORV_API const int8_t* orvContainerGetArrayInt8(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayInt8(orvContainer container, int8_t* target, int32_t* status);
ORV_API void orvContainerSetScalarInt8(orvContainer container, int8_t value, int32_t* status);
ORV_API void orvContainerSetArrayInt8(orvContainer container, const int8_t* values, uint32_t count,
                                      int32_t* status);

ORV_API int16_t orvContainerGetScalarInt16(orvContainer container, int32_t* status);
ORV_API const int16_t* orvContainerGetArrayInt16(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayInt16(orvContainer container, int16_t* target, int32_t* status);
ORV_API void orvContainerSetScalarInt16(orvContainer container, int16_t value, int32_t* status);
ORV_API void orvContainerSetArrayInt16(orvContainer container, const int16_t* values,
                                       uint32_t count, int32_t* status);

ORV_API int32_t orvContainerGetScalarInt32(orvContainer container, int32_t* status);
ORV_API const int32_t* orvContainerGetArrayInt32(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayInt32(orvContainer container, int32_t* target, int32_t* status);
ORV_API void orvContainerSetScalarInt32(orvContainer container, int32_t value, int32_t* status);
ORV_API void orvContainerSetArrayInt32(orvContainer container, const int32_t* values,
                                       uint32_t count, int32_t* status);

ORV_API int64_t orvContainerGetScalarInt64(orvContainer container, int32_t* status);
ORV_API const int64_t* orvContainerGetArrayInt64(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayInt64(orvContainer container, int64_t* target, int32_t* status);
ORV_API void orvContainerSetScalarInt64(orvContainer container, int64_t value, int32_t* status);
ORV_API void orvContainerSetArrayInt64(orvContainer container, const int64_t* values,
                                       uint32_t count, int32_t* status);

ORV_API float orvContainerGetScalarFloat32(orvContainer container, int32_t* status);
ORV_API const float* orvContainerGetArrayFloat32(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayFloat32(orvContainer container, float* target, int32_t* status);
ORV_API void orvContainerSetScalarFloat32(orvContainer container, float value, int32_t* status);
ORV_API void orvContainerSetArrayFloat32(orvContainer container, const float* values,
                                         uint32_t count, int32_t* status);

ORV_API double orvContainerGetScalarFloat64(orvContainer container, int32_t* status);
ORV_API const double* orvContainerGetArrayFloat64(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayFloat64(orvContainer container, double* target,
                                            int32_t* status);
ORV_API void orvContainerSetScalarFloat64(orvContainer container, double value, int32_t* status);
ORV_API void orvContainerSetArrayFloat64(orvContainer container, const double* values,
                                         uint32_t count, int32_t* status);

/* A new string with the first value; the caller frees it. */
ORV_API orvString orvContainerGetScalarString(orvContainer container, int32_t* status);
/* The container's own string at index, read with orvStringCStrW and never freed; valid until
 * the container changes. */
ORV_API orvString orvContainerGetStringByIndex(orvContainer container, uint32_t index,
                                               int32_t* status);
/* Replaces the text at index of a String or enumeration container with a copy of value. */
ORV_API void orvContainerSetStringByIndex(orvContainer container, uint32_t index, orvString value,
                                          int32_t* status);
/* Makes the container hold one String value, a copy of value. */
ORV_API void orvContainerSetScalarString(orvContainer container, orvString value, int32_t* status);

ORV_API orvTime orvContainerGetScalarTime(orvContainer container, int32_t* status);
ORV_API const orvTime* orvContainerGetArrayTime(orvContainer container, int32_t* status);
ORV_API void orvContainerCopyToArrayTime(orvContainer container, orvTime* target, int32_t* status);
ORV_API void orvContainerSetScalarTime(orvContainer container, orvTime value, int32_t* status);
ORV_API void orvContainerSetArrayTime(orvContainer container, const orvTime* values, uint32_t count,
                                      int32_t* status);

/* Takes the first instance out: its reference passes to the caller, so a second call gives null. */
ORV_API orvInstance orvContainerGetInstance(orvContainer container, int32_t* status);
/* Makes the container hold the instance, with a reference of its own. */
ORV_API void orvContainerSetInstance(orvContainer container, orvInstance instance, int32_t* status);
/* A new list of the instances the container holds. */
ORV_API orvInstList orvContainerGetInstList(orvContainer container, int32_t* status);
/* Makes the container hold the instances of the list (null is refused). */
ORV_API void orvContainerSetInstList(orvContainer container, orvInstList list, int32_t* status);
/* Takes the first store out, as orvContainerGetInstance does. */
ORV_API orvStore orvContainerGetStore(orvContainer container, int32_t* status);
ORV_API void orvContainerSetStore(orvContainer container, orvStore store, int32_t* status);

/* ---- Matrices ----
 * The matrix of a measurement: its channels and their values. A vector matrix (type 3) finds a
 * channel by name by going through the channels one by one; a compressible-vector matrix (2)
 * finds it in a map, in logarithmic time, which is the way for measurements of many channels. */

/* The bulk of the channel's values; ORV_STATUS_INVALID_CHANNEL for a channel of another store. */
ORV_API orvBulk orvMatrixGetBulk(orvMatrix matrix, orvInstance channel, int32_t* status);
ORV_API orvBulk orvMatrixGetBulkByName(orvMatrix matrix, orvString channelName, int32_t* status);
/* 3 vectors, 2 compressible vectors, 1 sparse matrix. */
ORV_API uint16_t orvMatrixGetMatrixType(orvMatrix matrix, int32_t* status);
ORV_API int32_t orvMatrixDoesChannelExist(orvMatrix matrix, orvString channelName,
                                          int32_t* status); /* 1 or 0 */
ORV_API orvInstance orvMatrixGetChannel(orvMatrix matrix, orvString channelName, int32_t* status);
/* A new channel of the value type code. */
ORV_API orvInstance orvMatrixCreateChannel(orvMatrix matrix, orvString channelName, uint32_t type,
                                           int32_t* status);
ORV_API void orvMatrixDeleteChannel(orvMatrix matrix, orvInstance channel, int32_t* status);
ORV_API void orvMatrixSetProperty(orvMatrix matrix, int32_t propertyId, int32_t value,
                                  int32_t* status);
/* The channel of that name, made with the value type code when there is none. */
ORV_API orvInstance orvMatrixGetOrCreateChannel(orvMatrix matrix, orvString channelName,
                                                uint32_t type, int32_t* status);
/* The entity (a subtype of the channel entity) of the channels this matrix makes from now on. */
ORV_API void orvMatrixSetEntityOfToBeCreatedChannels(orvMatrix matrix, orvEntity entity,
                                                     int32_t* status);

/* ---- Bulks ----
 * The values of one channel, or of one attribute over a list of instances. */

ORV_API uint64_t orvBulkSize64(orvBulk bulk, int32_t* status);
/* The number of values; ORV_STATUS_BULK_TOO_LARGE from 2^32 values on. */
ORV_API uint32_t orvBulkSize(orvBulk bulk, int32_t* status);
/* The value type code of the stored values. */
ORV_API uint32_t orvBulkGetType(orvBulk bulk, int32_t* status);
/* The value type code in which orvBulkGetValues delivers them. */
ORV_API void orvBulkSetRetrievalType(orvBulk bulk, uint32_t type, int32_t* status);
ORV_API orvString orvBulkGetUnitString(orvBulk bulk, int32_t* status); /* new string */
ORV_API void orvBulkSetUnitString(orvBulk bulk, orvString unit, int32_t* status);
/* A new container with every value and its flag. */
ORV_API orvContainer orvBulkGetValues(orvBulk bulk, int32_t* status);
/* Replaces every value by the container's. */
ORV_API void orvBulkSetValues(orvBulk bulk, orvContainer values, int32_t* status);
/* A new container with count values from first (count 0: to the end). */
ORV_API orvContainer orvBulkGetValuesSubset(orvBulk bulk, uint64_t first, uint64_t count,
                                            int32_t* status);
/* Writes the container's values from first on. */
ORV_API void orvBulkSetValuesSubset(orvBulk bulk, uint64_t first, orvContainer values,
                                    int32_t* status);
/* Sets the length, filling with the container's one value. */
ORV_API void orvBulkInitialize(orvBulk bulk, uint64_t length, orvContainer initialValue,
                               int32_t* status);

/* ---- Bulk scalars ----
 * handle is any handle of a bulk; index counts from 0. A channel of a sparse matrix merges its
 * whole column for each value read, so read its ranges with orvBulkGetValuesSubset instead. */

ORV_API uint8_t orvBulkScalarGetScalarUInt8(void* handle, uint64_t index, int32_t* status);
ORV_API uint16_t orvBulkScalarGetScalarUInt16(void* handle, uint64_t index, int32_t* status);
ORV_API uint32_t orvBulkScalarGetScalarUInt32(void* handle, uint64_t index, int32_t* status);
ORV_API uint64_t orvBulkScalarGetScalarUInt64(void* handle, uint64_t index, int32_t* status);
ORV_API int8_t orvBulkScalarGetScalarInt8(void* handle, uint64_t index, int32_t* status);
ORV_API int16_t orvBulkScalarGetScalarInt16(void* handle, uint64_t index, int32_t* status);
ORV_API int32_t orvBulkScalarGetScalarInt32(void* handle, uint64_t index, int32_t* status);
ORV_API int64_t orvBulkScalarGetScalarInt64(void* handle, uint64_t index, int32_t* status);
ORV_API float orvBulkScalarGetScalarFloat32(void* handle, uint64_t index, int32_t* status);
ORV_API double orvBulkScalarGetScalarFloat64(void* handle, uint64_t index, int32_t* status);
ORV_API orvString orvBulkScalarGetScalarString(void* handle, uint64_t index,
                                               int32_t* status); /* new string */
ORV_API orvTime orvBulkScalarGetScalarTime(void* handle, uint64_t index, int32_t* status);
ORV_API uint16_t orvBulkScalarGetScalarFlag(void* handle, uint64_t index, int32_t* status);
ORV_API void orvBulkScalarSetScalarUInt8(void* handle, uint64_t index, uint8_t value,
                                         int32_t* status);
ORV_API void orvBulkScalarSetScalarUInt16(void* handle, uint64_t index, uint16_t value,
                                          int32_t* status);
ORV_API void orvBulkScalarSetScalarUInt32(void* handle, uint64_t index, uint32_t value,
                                          int32_t* status);
ORV_API void orvBulkScalarSetScalarUInt64(void* handle, uint64_t index, uint64_t value,
                                          int32_t* status);
ORV_API void orvBulkScalarSetScalarInt8(void* handle, uint64_t index, int8_t value,
                                        int32_t* status);
ORV_API void orvBulkScalarSetScalarInt16(void* handle, uint64_t index, int16_t value,
                                         int32_t* status);
ORV_API void orvBulkScalarSetScalarInt32(void* handle, uint64_t index, int32_t value,
                                         int32_t* status);
ORV_API void orvBulkScalarSetScalarInt64(void* handle, uint64_t index, int64_t value,
                                         int32_t* status);
ORV_API void orvBulkScalarSetScalarFloat32(void* handle, uint64_t index, float value,
                                           int32_t* status);
ORV_API void orvBulkScalarSetScalarFloat64(void* handle, uint64_t index, double value,
                                           int32_t* status);
ORV_API void orvBulkScalarSetScalarString(void* handle, uint64_t index, orvString value,
                                          int32_t* status);
ORV_API void orvBulkScalarSetScalarTime(void* handle, uint64_t index, orvTime value,
                                        int32_t* status);
ORV_API void orvBulkScalarSetScalarFlag(void* handle, uint64_t index, uint16_t flag,
                                        int32_t* status);

/* ---- Undo ----
 * handle is any handle of a store (its store or model handle). Undo starts not initialised,
 * becomes initialised, then records steps, which may be paused. */

/* Switches undo on; the two numbers size its log. */
ORV_API void orvUndoInitialize(void* handle, uint32_t first, uint32_t second, int32_t* status);
ORV_API void orvUndoDeinitialize(void* handle, int32_t* status); /* switches undo off */
/* Starts recording a new step; returns its number. */
ORV_API uint32_t orvUndoBegin(void* handle, int32_t* status);
ORV_API void orvUndoPause(void* handle, int32_t* status);    /* stops recording the step */
ORV_API void orvUndoContinue(void* handle, int32_t* status); /* resumes recording it */
ORV_API void orvUndoRollback(void* handle, int32_t* status); /* undoes every step */
/* Undoes the steps back to step. */
ORV_API void orvUndoRollbackTo(void* handle, uint32_t step, int32_t* status);
ORV_API void orvUndoClear(void* handle, int32_t* status);        /* forgets every step */
ORV_API uint32_t orvUndoGetCount(void* handle, int32_t* status); /* the number of steps */
/* 0x11111111 not initialised, 0x22222222 initialised, 0x33333333 recording, 0x44444444 paused. */
ORV_API uint32_t orvUndoGetState(void* handle, int32_t* status);

/* ---- Store lists ----
 * A list holds a reference to each store, and a cursor for orvStoreListGetNext. It takes no
 * lock: use one list from one thread at a time. */

ORV_API uint32_t orvStoreListSize(orvStoreList list, int32_t* status);
ORV_API orvStore orvStoreListGetNext(orvStoreList list, int32_t* status); /* null at the end */
ORV_API orvStore orvStoreListGetAt(orvStoreList list, uint32_t index, int32_t* status);
ORV_API void orvStoreListRewind(orvStoreList list, int32_t* status); /* cursor to the start */

/* ---- Authentication ---- */

/* The credentials that the connect functions hand to the store. */
ORV_API void orvAuthenticationSetUsernameAndPassword(orvAuthentication authentication,
                                                     orvString userName, orvString password,
                                                     int32_t* status);

/* ---- File control ---- */

/* Moves the files of the store at the absolute source path to destination, never over an existing
 * store; progress must be 0. */
ORV_API void orvFileControlMove(orvFileControl fileControl, orvString source, orvString destination,
                                uint32_t progress, int32_t* status);
/* A new String container with the names of the files that make up the store at path. */
ORV_API orvContainer orvFileControlListFiles(orvFileControl fileControl, orvString path,
                                             int32_t* status);

/* ---- Toolbox ---- */

/* A new string with the bytes of a UInt8 container (null: none) in base64. */
ORV_API orvString orvToolboxEncodeBase64(orvToolbox toolbox, orvContainer bytes, int32_t* status);
/* A new UInt8 container with the bytes of base64 text; what is not base64 is skipped. */
ORV_API orvContainer orvToolboxDecodeBase64(orvToolbox toolbox, orvString text, int32_t* status);

ORV_EXTERN_C_END

#endif /* ORV_ORV_H */
