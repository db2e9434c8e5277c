/*
 * Builds, writes, reads and changes RWF files through the C interface. The functions from
 * WriteChannels on open a store for one job and let it go on return, so a timed call pays for
 * opening and closing too; Scratch keeps its store open and never commits. One status word runs
 * through a chain of calls and Check looks at it at the end, so a failure is reported under the
 * step named there. Owners declared later are destroyed first, which releases matrices and bulks
 * before their store.
 */
#include "OrvWork.hpp"

#include <cstdio>
#include <tuple>

namespace bench {
namespace {

// The callers pass 3 as `mode` to make a file, 0 to read and 1 to change an existing one. The Text
// temporaries live until the call has returned, so their handles stay valid throughout it.
Held<orvStore> Connect(const Library& library, const std::string& file, uint32_t mode) {
  int32_t status = 0;
  Held<orvStore> store(orvEnvironmentConnectFile(library.Environment(), Text(file), Text("RWF"),
                                                 mode, Text(""), nullptr, &status));
  Check(status, "connect the file");
  return store;
}

// Works only while the file's measurement is named "run"; after RenameMeasurement that name must
// be put back first.
Held<orvMatrix> MatrixOfRun(orvStore store) {
  int32_t status = 0;
  const Held<orvInstance> measurement(
      orvNodeGetInstance(store, Text("/#measurement(name='run')[0]"), &status));
  Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  Check(status, "find the measurement");
  return matrix;
}

}  // namespace

// Pads to five digits: 7 gives c00007, and 99999, the last of 100,000 channels, gives c99999. A
// uint32_t has at most ten digits, so 16 characters hold any name and its end.
std::string ChannelName(uint32_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "c%05u", index);
  return name;
}

// Each container gets the same numbers: 0, 0.001, 0.002 and so on.
std::vector<Held<orvContainer>> Float64Containers(uint32_t count, uint32_t values) {
  std::vector<double> data(values);
  for (uint32_t i = 0; i < values; ++i) data[i] = 0.001 * i;
  std::vector<Held<orvContainer>> containers;
  for (uint32_t c = 0; c < count; ++c) {
    int32_t status = 0;
    Held<orvContainer> container(orvCreateContainer(&status));
    orvContainerSetArrayFloat64(container, data.data(), values, &status);
    Check(status, "fill a container");
    containers.push_back(std::move(container));
  }
  return containers;
}

// Each member is made from the one before it: store, test, measurement, matrix. They are destroyed
// in reverse, so the store goes last.
Scratch::Scratch(const Library& library, const std::string& file) {
  int32_t status = 0;
  store_ = Held<orvStore>(orvEnvironmentConnectFile(library.Environment(), Text(file), Text("RWF"),
                                                    3, Text(""), nullptr, &status));
  test_ = Held<orvInstance>(orvStoreCreateInstanceByEntityName(store_, Text("test"), &status));
  measurement_ = Held<orvInstance>(orvInstanceCreateChild(test_, Text("children"), &status));
  orvNodeSetScalarString(measurement_, Text("name"), Text("run"), &status);
  matrix_ = Held<orvMatrix>(orvInstanceGetMatrix(measurement_, &status));
  Check(status, "make a measurement");
}

Held<orvBulk> Scratch::NewChannel(const std::string& name, uint32_t type) {
  int32_t status = 0;
  const Held<orvInstance> channel(orvMatrixCreateChannel(matrix_, Text(name), type, &status));
  Held<orvBulk> bulk(orvMatrixGetBulk(matrix_, channel, &status));
  Check(status, "make a channel");
  return bulk;
}

// The channel must exist already, since it is looked up by name. For an implicit channel, to which
// no values are written, `rows` states the length.
void Scratch::SetRepresentation(const std::string& name, const char* representation, double p0,
                                double p1, int64_t rows) {
  int32_t status = 0;
  const Held<orvInstance> channel(orvMatrixGetChannel(matrix_, Text(name), &status));
  const double parameters[] = {p0, p1};
  const Held<orvContainer> values(orvCreateContainer(&status));
  orvContainerSetArrayFloat64(values, parameters, 2, &status);
  orvNodeSetValue(channel, Text("local_columns[0].generation_parameters"), values, &status);
  orvNodeSetScalarString(channel, Text("local_columns[0].sequence_representation"),
                         Text(representation), &status);
  orvNodeSetScalarInt64(channel, Text("local_columns[0].submatrix.number_of_rows"), rows, &status);
  Check(status, "set a representation");
}

// `rows` has to be even to come out exactly: half is rounded down, so 7 would give two submatrices
// of 3 and 6 merged rows.
void Scratch::FillSparse(uint32_t rows) {
  int32_t status = 0;
  const Held<orvModel> model(orvStoreGetModel(store_, &status));
  const Held<orvEntity> sequence(orvModelGetEntity(model, Text("double_sequence"), &status));
  auto quantity = [&](const char* name) {
    Held<orvInstance> channel(
        orvInstanceCreateChild(measurement_, Text("measurement_quantities"), &status));
    orvNodeSetScalarString(channel, Text("name"), Text(name), &status);
    orvNodeSetScalarString(channel, Text("datatype"), Text("DT_DOUBLE"), &status);
    return channel;
  };
  const Held<orvInstance> time = quantity("time");
  const Held<orvInstance> value = quantity("value");
  const uint32_t half = rows / 2;
  std::vector<double> instants(half);
  std::vector<double> values(half);
  for (uint32_t first = 0; first < 2; ++first) {
    const Held<orvInstance> submatrix(
        orvInstanceCreateChild(measurement_, Text("submatrices"), &status));
    orvNodeSetScalarInt64(submatrix, Text("number_of_rows"), half, &status);
    for (uint32_t i = 0; i < half; ++i) {
      // The first submatrix takes the even instants, the second the odd ones: with half = 3 they
      // are 0, 2, 4 and 1, 3, 5, and each value is half its instant. No instant occurs in both, so
      // merging gives 2 * half rows.
      instants[i] = 2.0 * i + first;
      values[i] = 0.5 * instants[i];
    }
    // Time is marked independent with 1, value with 0. The first tuple spells out the conversion
    // to a handle because the list's element type is deduced from it; the second then converts
    // implicitly.
    for (const auto& [channel, data, independent] :
         {std::tuple{time.operator orvInstance(), &instants, 1}, {value, &values, 0}}) {
      const Held<orvInstance> column(
          orvInstanceCreateChild(channel, Text("local_columns"), &status));
      orvNodeSetInstance(column, Text("submatrix"), submatrix, &status);
      orvNodeSetScalarInt16(column, Text("independent"), static_cast<int16_t>(independent),
                            &status);
      orvNodeSetScalarString(column, Text("sequence_representation"), Text("explicit"), &status);
      const Held<orvInstance> stored(
          orvInstanceCreateConcreteChild(column, Text("values"), sequence, &status));
      const Held<orvContainer> container(orvCreateContainer(&status));
      orvContainerSetArrayFloat64(container, data->data(), half, &status);
      orvNodeSetValue(stored, Text("values"), container, &status);
    }
  }
  Check(status, "fill a sparse measurement");
}

// All channels go into one transaction. A channel that fails throws before the commit, so the
// commit is reached only when every one was written.
void WriteChannels(const Library& library, const std::string& file,
                   const std::vector<Held<orvContainer>>& channels) {
  int32_t status = 0;
  const Held<orvStore> store = Connect(library, file, 3);
  const Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text("test"), &status));
  const Held<orvInstance> measurement(orvInstanceCreateChild(test, Text("children"), &status));
  orvNodeSetScalarString(measurement, Text("name"), Text("run"), &status);
  const Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  Check(status, "make the measurement");
  for (uint32_t c = 0; c < channels.size(); ++c) {
    const Held<orvInstance> channel(
        orvMatrixCreateChannel(matrix, Text(ChannelName(c)), ORV_TYPE_FLOAT64, &status));
    const Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status));
    orvBulkSetValues(bulk, channels[c], &status);
    Check(status, "write a channel");
  }
  orvStoreCommitTransaction(store, &status);
  Check(status, "commit");
}

void ReadChannels(const Library& library, const std::string& file, uint32_t channels) {
  int32_t status = 0;
  const Held<orvStore> store = Connect(library, file, 0);
  const Held<orvMatrix> matrix = MatrixOfRun(store);
  for (uint32_t c = 0; c < channels; ++c) {
    // Both handles end with each turn, so this loop holds the values of one channel at a time, not
    // of the whole file.
    const Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(ChannelName(c)), &status));
    const Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    Check(status, "read a channel");
  }
}

void ConnectReadOnly(const Library& library, const std::string& file) {
  const Held<orvStore> store = Connect(library, file, 0);
}

void RenameMeasurement(const Library& library, const std::string& file, const std::string& name) {
  int32_t status = 0;
  const Held<orvStore> store = Connect(library, file, 1);
  // Addresses the measurement by position, not by name, so it still finds it after an earlier call
  // has changed the name.
  orvNodeSetScalarString(store, Text("/#measurement[0].name"), Text(name), &status);
  orvStoreCommitTransaction(store, &status);
  Check(status, "rename the measurement");
}

void ReadFromTheMiddle(const Library& library, const std::string& file, uint32_t count) {
  int32_t status = 0;
  const Held<orvStore> store = Connect(library, file, 0);
  const Held<orvMatrix> matrix = MatrixOfRun(store);
  const Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(ChannelName(0)), &status));
  const uint64_t length = orvBulkSize64(bulk, &status);
  // Starts at half the length: of 10,000,000 values a count of 1000 reads 5,000,000 to 5,000,999.
  // `count` must fit into the second half.
  const Held<orvContainer> values(orvBulkGetValuesSubset(bulk, length / 2, count, &status));
  Check(status, "read from the middle");
}

}  // namespace bench
