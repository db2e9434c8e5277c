/* Records a measurement of three channels into an RWF file, then reopens the file read-only, finds
 * the measurement by a node path and prints each channel's unit, length and first values. The file
 * is drive.rwf in the current folder (the library takes absolute file names only).
 *
 *   time     implicit: computed from a start and an increment, nothing stored
 *   speed    explicit: every value stored as written
 *   voltage  raw linear: stored as 16-bit counts, read as offset + counts * factor
 */
#define _POSIX_C_SOURCE 200809L

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "orv/orv.h"

enum { kRows = 1000 };
static char file[PATH_MAX];
/* The library version this program was written for, 1.7.1, packed as orvGetEnvironment takes it. */
static const uint32_t kClientVersion = (1u << 22) | (7u << 18) | (1u << 14);

static void Print(const char16_t* text, FILE* to) {
  for (; *text != 0; ++text) fputc(*text < 128 ? (char)*text : '?', to);
}

/* Stops the program at the first failed step, with the library's message for it. */
static void Check(int32_t status, const char* step) {
  if (status >= 0) return;
  int32_t ignored = 0;
  orvString message = orvGetUserMessage(&ignored);
  fprintf(stderr, "%s failed with status %d: ", step, (int)status);
  Print(orvStringCStrW(message, &ignored), stderr);
  fputc('\n', stderr);
  orvStringFree(message);
  exit(EXIT_FAILURE);
}

/* A string handle for the call at hand. A call takes at most three, so each new one frees the one
 * made four before; Text(NULL) frees them all. */
static orvString Text(const char* text) {
  static orvString ring[4];
  static unsigned next = 0;
  int32_t status = 0;
  if (text == NULL) {
    for (unsigned i = 0; i < 4; ++i) orvStringFree(ring[i]), ring[i] = NULL;
    return NULL;
  }
  next = (next + 1) % 4;
  orvStringFree(ring[next]);
  ring[next] = orvStringCreateA(text, &status);
  Check(status, "make a string");
  return ring[next];
}

static orvInstance NewChannel(orvMatrix matrix, const char* name, uint32_t type, const char* unit) {
  int32_t status = 0;
  orvInstance channel = orvMatrixCreateChannel(matrix, Text(name), type, &status);
  orvBulk bulk = orvMatrixGetBulk(matrix, channel, &status);
  orvBulkSetUnitString(bulk, Text(unit), &status);
  Check(status, "create a channel with its unit");
  orvRelease(bulk);
  return channel;
}

static void WriteValues(orvMatrix matrix, orvInstance channel, orvContainer values) {
  int32_t status = 0;
  orvBulk bulk = orvMatrixGetBulk(matrix, channel, &status);
  orvBulkSetValues(bulk, values, &status);
  Check(status, "write a channel's values");
  orvRelease(bulk);
}

/* The representation and its two parameters live in the channel's local column. */
static void SetRepresentation(orvInstance channel, const char* representation, double p0,
                              double p1) {
  int32_t status = 0;
  const double parameters[2] = {p0, p1};
  orvContainer values = orvCreateContainer(&status);
  orvContainerSetArrayFloat64(values, parameters, 2, &status);
  orvNodeSetValue(channel, Text("local_columns[0].generation_parameters"), values, &status);
  orvNodeSetScalarString(channel, Text("local_columns[0].sequence_representation"),
                         Text(representation), &status);
  Check(status, "set a sequence representation");
  orvRelease(values);
}

static void Record(orvEnvironment environment) {
  int32_t status = 0;
  /* Mode 3: a new, empty store whose first commit replaces the file. */
  orvStore store =
      orvEnvironmentConnectFile(environment, Text(file), Text("RWF"), 3, Text(""), NULL, &status);
  Check(status, "create the file");
  orvInstance test = orvStoreCreateInstanceByEntityName(store, Text("test"), &status);
  orvNodeSetScalarString(test, Text("name"), Text("road trial"), &status);
  orvInstance measurement = orvInstanceCreateChild(test, Text("children"), &status);
  orvNodeSetScalarString(measurement, Text("name"), Text("drive"), &status);
  orvMatrix matrix = orvInstanceGetMatrix(measurement, &status);
  Check(status, "create the measurement");

  /* Starts at 0 s and counts in steps of 10 ms; it stores no values, only its row count. */
  orvInstance time = NewChannel(matrix, "time", ORV_TYPE_FLOAT64, "s");
  SetRepresentation(time, "implicit_linear", 0, 0.01);
  orvNodeSetScalarInt64(time, Text("local_columns[0].submatrix.number_of_rows"), kRows, &status);
  Check(status, "set the row count of time");

  double speeds[kRows];
  int16_t counts[kRows];
  for (int row = 0; row < kRows; ++row) {
    speeds[row] = 0.05 * row;
    counts[row] = (int16_t)(row % 200 - 100);
  }
  orvContainer values = orvCreateContainer(&status);
  orvInstance speed = NewChannel(matrix, "speed", ORV_TYPE_FLOAT64, "km/h");
  orvContainerSetArrayFloat64(values, speeds, kRows, &status);
  Check(status, "fill a container");
  WriteValues(matrix, speed, values);

  /* The counts are written as they come; from now on they read as 12 V + counts * 50 mV. */
  orvInstance voltage = NewChannel(matrix, "voltage", ORV_TYPE_INT16, "V");
  orvContainerClear(values, &status); /* a container keeps its type until cleared */
  orvContainerSetArrayInt16(values, counts, kRows, &status);
  Check(status, "fill a container");
  WriteValues(matrix, voltage, values);
  SetRepresentation(voltage, "raw_linear", 12, 0.05);

  orvStoreCommitTransaction(store, &status);
  Check(status, "commit");
  orvRelease(values);
  orvRelease(voltage);
  orvRelease(speed);
  orvRelease(time);
  orvRelease(matrix);
  orvRelease(measurement);
  orvRelease(test);
  orvRelease(store);
}

static void Report(orvEnvironment environment) {
  int32_t status = 0;
  orvStore store =
      orvEnvironmentConnectFile(environment, Text(file), Text("RWF"), 0, Text(""), NULL, &status);
  Check(status, "reopen the file read-only");
  orvInstance measurement = orvNodeGetInstance(
      store, Text("/#test(name='road trial')[0].children(name='drive')[0]"), &status);
  orvMatrix matrix = orvInstanceGetMatrix(measurement, &status);
  Check(status, "find the measurement");

  const char* const names[] = {"time", "speed", "voltage"};
  for (int i = 0; i < 3; ++i) {
    orvBulk bulk = orvMatrixGetBulkByName(matrix, Text(names[i]), &status);
    orvBulkSetRetrievalType(bulk, ORV_TYPE_FLOAT64, &status);
    orvContainer first = orvBulkGetValuesSubset(bulk, 0, 4, &status);
    const double* values = orvContainerGetArrayFloat64(first, &status);
    orvString unit = orvBulkGetUnitString(bulk, &status);
    const uint32_t length = orvBulkSize(bulk, &status);
    Check(status, "read a channel");

    printf("%-8s in ", names[i]);
    Print(orvStringCStrW(unit, &status), stdout);
    printf(", %u values:", (unsigned)length);
    for (uint32_t v = 0; v < orvContainerSize(first, &status); ++v) printf(" %g", values[v]);
    printf(" ...\n");
    orvStringFree(unit);
    orvRelease(first);
    orvRelease(bulk);
  }
  orvRelease(matrix);
  orvRelease(measurement);
  orvRelease(store);
}

int main(void) {
  int32_t status = 0;
  if (getcwd(file, sizeof file - sizeof "/drive.rwf") == NULL) return EXIT_FAILURE;
  strcat(file, "/drive.rwf");
  orvInit();
  orvEnvironment environment =
      orvGetEnvironment(1, Text("record example"), kClientVersion, &status);
  Check(status, "get an environment");
  Record(environment);
  Report(environment);
  orvRelease(environment);
  Text(NULL);
  orvCleanup();
  return EXIT_SUCCESS;
}
