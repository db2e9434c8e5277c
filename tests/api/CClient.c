/* A client in C, as a user writes one: it loads liborv, opens an RWF store in a fresh folder,
 * browses the model, writes an instance tree and reads it through a container, takes a change back
 * with undo, commits, reads the commit back from a second connection, connects in every mode and
 * releases everything.
 *
 * Exit status: 0 when every step succeeded, 1 when one failed. */
#define _XOPEN_SOURCE 700

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>
#include <unistd.h>

#include "orv/orv.h"

/* Counts failed steps and failed expectations alike; main turns any count above 0 into exit status
   1. */
static int failures = 0;

/* Reports the step when the word holds an error, and clears the word for the next step. */
static int Succeeded(const char* step, int32_t* status) {
  /* An exported call does nothing while the word is negative, so one check here can cover a whole
     chain of calls: the first error stays in the word until it is read. It has to be cleared, or
     the steps after it would be skipped as well. */
  int32_t code = *status;
  *status = 0;
  if (code < 0) {
    printf("FAILED: %s: status %d\n", step, (int)code);
    ++failures;
  }
  /* A positive code is a warning and counts as success. */
  return code >= 0;
}

/* Records a wrong result and carries on, so one run can report several failures. It leaves the
   status word alone. */
static void Expect(int condition, const char* what) {
  if (!condition) {
    printf("FAILED: %s\n", what);
    ++failures;
  }
}

/* Every text handle the client makes, freed at the end. */
static orvString texts[64];
static int textCount = 0;

/* Lets a call take a plain C text as an argument without a variable to free: the handle goes into
   the table and main frees it at the end, so callers must not free it themselves. The status word
   is its own, so an error in the caller's word does not stop the text from being made. */
static orvString T(const char* text) {
  int32_t status = 0;
  orvString handle = orvStringCreateA(text, &status);
  if (textCount < 64) texts[textCount++] = handle;
  return handle;
}

/* Walks both texts while they agree and compares the units where it stopped, so they are equal
   only if both ended there. For "name" against "names" it stops at the terminator and the "s" and
   gives 0. The handle stays with the caller. */
static int SameText(orvString handle, const char16_t* expected) {
  int32_t status = 0;
  const char16_t* text = orvStringCStrW(handle, &status);
  while (*text != 0 && *text == *expected) ++text, ++expected;
  return *text == *expected;
}

/* Called by nftw for each entry. A nonzero result, which remove gives on failure, ends the walk. */
static int RemoveEntry(const char* path, const struct stat* info, int flag, struct FTW* ftw) {
  (void)info, (void)flag, (void)ftw;
  return remove(path);
}

static void BrowseModel(orvStore store) {
  int32_t status = 0;
  orvModel model = orvStoreGetModel(store, &status);
  orvEntityList entities = orvModelListEntities(model, &status);
  uint32_t count = orvEntityListSize(entities, &status);
  int foundMeasurement = 0;
  /* The list ends with a null entity. Each entity and its name belong to the loop, which gives
     both back before it moves on. */
  for (orvEntity entity; (entity = orvEntityListGetNext(entities, &status)) != NULL;) {
    orvString name = orvEntityGetName(entity, &status);
    foundMeasurement |= SameText(name, u"measurement");
    orvStringFree(name);
    orvRelease(entity);
  }
  /* The expectations are checked only after a chain without errors, since a failed call returns
     zeros that would be reported a second time as wrong results. */
  if (Succeeded("list the entities", &status)) {
    Expect(count > 0 && foundMeasurement, "the model has the entity measurement");
  }

  orvEntity test = orvModelGetEntity(model, T("test"), &status);
  orvContainer attributes = orvEntityListAttributes(test, &status);
  uint32_t attributeCount = orvContainerSize(attributes, &status);
  int foundName = 0;
  for (uint32_t i = 0; i < attributeCount; ++i) {
    /* The container's text is only looked at and not freed, unlike the name an entity returned
       above. */
    foundName |= SameText(orvContainerGetStringByIndex(attributes, i, &status), u"name");
  }
  orvAttribute description = orvEntityGetAttribute(test, T("description"), &status);
  uint32_t type = orvAttributeGetType(description, &status);
  if (Succeeded("read the attributes of test", &status)) {
    Expect(foundName, "test has the attribute name");
    Expect(type == ORV_TYPE_STRING, "description is a String");
  }
  orvRelease(description);
  orvRelease(attributes);
  orvRelease(test);
  orvRelease(entities);
  orvRelease(model);
}

/* Writes a test named "run 1" with two measurements and reads them back by relation, by node
 * path and through a container; returns the test's key, or null when the test could not be made. */
static orvString WriteTestTree(orvStore store) {
  int32_t status = 0;
  orvInstance test = orvStoreCreateInstanceByEntityName(store, T("test"), &status);
  /* Without a test there is nothing to hang the measurements on, so the function stops here and
     the caller gets a null key. */
  if (!Succeeded("create a test", &status)) return NULL;
  orvNodeSetScalarString(test, T("name"), T("run 1"), &status);
  Succeeded("name the test", &status);
  /* The key goes to the caller, who frees it. It is a text and not an instance handle, so it can
     outlive this store and find the test again through another connection. */
  orvString key = orvInstanceGetKey(test, &status);
  Succeeded("read the test's key", &status);

  const char* names[] = {"warm-up", "full load"};
  for (int i = 0; i < 2; ++i) {
    orvInstance measurement = orvInstanceCreateChild(test, T("children"), &status);
    orvNodeSetScalarString(measurement, T("name"), T(names[i]), &status);
    /* Only the handle is given back: the measurement stays in the store and is found again below
       by index and by name. */
    orvRelease(measurement);
  }
  Succeeded("create two measurements", &status);

  /* Indexes start at 0, so 1 is "full load", the second one created. */
  orvInstance second = orvInstanceGetChildByIndex(test, T("children"), 1, &status);
  orvString secondName = orvNodeGetScalarString(second, T("name"), &status);
  orvInstance found = orvInstanceGetChildByName(test, T("children"), T("warm-up"), &status);
  /* The path starts at the store and not at the test, so it gathers the names of all its
     measurements. The count of 2 relies on the store being new. */
  orvContainer all = orvNodeGetValue(store, T("/#measurement.name"), &status);
  uint32_t count = orvContainerSize(all, &status);
  if (Succeeded("read the measurements back", &status)) {
    Expect(SameText(secondName, u"full load"), "the second child is the second measurement");
    Expect(found != NULL, "a child is found by its name");
    /* The count is tested first, so the text at index 0 is asked for only when two names arrived. */
    Expect(count == 2 && SameText(orvContainerGetStringByIndex(all, 0, &status), u"warm-up"),
           "a node path gives the names of all measurements in order");
  }
  orvRelease(all);
  orvRelease(found);
  orvStringFree(secondName);
  orvRelease(second);
  orvRelease(test);
  return key;
}

/* Undo has to be set up and a step begun before the change, or the rollback would have nothing to
   take back. The handle is kept past the rollback on purpose, to see how an instance that is gone
   answers. */
static void UndoAnInstance(orvStore store) {
  int32_t status = 0;
  orvUndoInitialize(store, 0, 0, &status);
  orvUndoBegin(store, &status);
  orvInstance undone = orvStoreCreateInstanceByEntityName(store, T("test"), &status);
  orvUndoRollback(store, &status);
  if (Succeeded("undo the creation of a test", &status)) {
    orvString key = orvInstanceGetKey(undone, &status);
    /* This error is the expected answer, so it is cleared before Succeeded could report it.
       Another error is still reported, and a key that does come back fails the expectation below. */
    if (status == ORV_STATUS_INSTANCE_DELETED) status = 0;
    if (Succeeded("ask the undone test for its key", &status)) {
      Expect(key == NULL, "the undone test is gone");
    }
    orvStringFree(key);
  }
  orvRelease(undone);
}

/* Connects the committed file in the other modes, and a second file that only mode 3 may make. */
static void ConnectEveryMode(orvEnvironment environment, const char* path, const char* newPath) {
  int32_t status = 0;
  orvStore writable =
      orvEnvironmentConnectFile(environment, T(path), T("RWF"), 1, T(""), NULL, &status);
  /* The property tells whether the store cannot write, so 0 is the answer wanted here. */
  uint32_t notWritable = orvStoreGetProperty(writable, 2, &status);
  if (Succeeded("connect the file to write it", &status)) {
    Expect(notWritable == 0, "a store connected to write can write its file");
  }
  orvRelease(writable);

  orvStore readOnly =
      orvEnvironmentConnectFile(environment, T(path), T("RWF"), 0, T(""), NULL, &status);
  Succeeded("connect the file read-only", &status);
  orvInstance refused = orvStoreCreateInstanceByEntityName(readOnly, T("test"), &status);
  /* The refusal is the result being tested, so the word is compared directly and then cleared by
     hand instead of going through Succeeded. */
  Expect(refused == NULL && status == ORV_STATUS_STORE_READ_ONLY,
         "a read-only store refuses a new instance");
  status = 0;
  orvRelease(readOnly);

  /* This has to come before the connection in mode 3 below, whose commit makes the file. */
  orvStore missing =
      orvEnvironmentConnectFile(environment, T(newPath), T("RWF"), 0, T(""), NULL, &status);
  Expect(missing == NULL && status == ORV_STATUS_FILE_NOT_FOUND, "a missing file cannot be read");
  status = 0;

  orvStore created =
      orvEnvironmentConnectFile(environment, T(newPath), T("RWF"), 3, T(""), NULL, &status);
  /* The file system is asked directly, because the store exists in memory from the moment of
     connecting. */
  Expect(access(newPath, F_OK) != 0, "a new file is not made before the first commit");
  orvStoreCommitTransaction(created, &status);
  if (Succeeded("make a new file and commit it", &status)) {
    Expect(access(newPath, F_OK) == 0, "the commit made the new file");
  }
  orvRelease(created);
}

/* Runs the steps in the order they depend on each other: the tree is written and committed first,
   then read back by its key, and only then connected in the other modes. When the first connection
   fails, the steps that need the file are skipped, but the clean-up still runs. */
int main(void) {
  char home[] = "/tmp/orv-c-client-XXXXXX";
  /* mkdtemp writes the folder's real name over the six X characters, so home must be an array and
     not a pointer to a literal. ORV_HOME is set before orvInit, so it is in place when the library
     starts. */
  if (mkdtemp(home) == NULL || setenv("ORV_HOME", home, 1) != 0) return 1;
  /* The size of home includes its terminator, so the 16 more have to hold only the file name with
     its slash; "/client.rwf" takes 11. */
  char path[sizeof home + 16];
  char newPath[sizeof home + 16];
  snprintf(path, sizeof path, "%s/client.rwf", home);
  snprintf(newPath, sizeof newPath, "%s/new.rwf", home);

  orvInit();
  int32_t status = 0;
  /* Packs the numbers 1, 7 and 1 into one word. The shifts leave four bits for each of the lower
     two, so neither may go above 15 without running into its neighbour. */
  const uint32_t clientVersion = (1u << 22) | (7u << 18) | (1u << 14);
  orvEnvironment environment = orvGetEnvironment(1, T("c client"), clientVersion, &status);
  orvStore store =
      orvEnvironmentConnectFile(environment, T(path), T("RWF"), 2, T(""), NULL, &status);
  if (Succeeded("connect a new RWF file", &status)) {
    BrowseModel(store);
    orvString key = WriteTestTree(store);
    UndoAnInstance(store);
    orvStoreCommitTransaction(store, &status);
    Succeeded("commit", &status);
    /* The first store is given up before the file is connected again, so the read below rests on
       what was committed. */
    orvRelease(store);

    orvStore reopened =
        orvEnvironmentConnectFile(environment, T(path), T("RWF"), 0, T(""), NULL, &status);
    if (key != NULL) {
      orvInstance test = orvStoreEvalInstKey(reopened, key, &status);
      orvString name = orvNodeGetScalarString(test, T("name"), &status);
      if (Succeeded("read the commit back", &status)) {
        Expect(SameText(name, u"run 1"), "the committed test has its name");
      }
      orvStringFree(name);
      orvRelease(test);
    }
    orvRelease(reopened);
    orvStringFree(key);
    ConnectEveryMode(environment, path, newPath);
  }
  /* The environment goes after the stores that were connected through it, and orvCleanup after
     both. */
  orvRelease(environment);
  orvCleanup();

  for (int i = 0; i < textCount; ++i) orvStringFree(texts[i]);
  /* FTW_DEPTH visits a folder after its contents, which remove needs because it deletes only empty
     folders; FTW_PHYS keeps the walk from following links out of the folder. The result is
     ignored, so a leftover file does not change the exit status. */
  nftw(home, RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
  if (failures > 0) return 1;
  return 0;
}
