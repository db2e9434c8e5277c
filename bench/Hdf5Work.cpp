/*
 * Does the reference work that the library's file figures are held against: HDF5 files written and
 * read one dataset at a time, and one plain file. Both writers end with an fsync, so their time
 * includes reaching the disk. A step that fails in Expect throws Failure with the step's name.
 */
#include "Hdf5Work.hpp"

#include <fcntl.h>
#include <hdf5.h>
#include <unistd.h>

#include <cstring>

#include "Memory.hpp"
#include "Orv.hpp"
#include "OrvWork.hpp"

namespace bench {
namespace {

void Expect(bool done, const char* step) {
  if (!done) throw Failure(std::string("HDF5: ") + step);
}

// fsync acts on the file, not just on what this descriptor wrote, so a new read-only one is
// enough. The file must be closed by HDF5 before.
void Sync(const std::string& file) {
  const int descriptor = open(file.c_str(), O_RDONLY);
  Expect(descriptor >= 0 && fsync(descriptor) == 0, "sync the file");
  close(descriptor);
}

}  // namespace

void WriteHdf5(const std::string& file, uint32_t channels, const std::vector<double>& values) {
  const hid_t handle = H5Fcreate(file.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
  Expect(handle >= 0, "create the file");
  const hsize_t length = values.size();
  const hid_t space = H5Screate_simple(1, &length, nullptr);
  for (uint32_t c = 0; c < channels; ++c) {
    const hid_t dataset = H5Dcreate2(handle, ChannelName(c).c_str(), H5T_NATIVE_DOUBLE, space,
                                     H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    Expect(dataset >= 0, "create a dataset");
    Expect(H5Dwrite(dataset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0,
           "write a dataset");
    // Closed before the file: HDF5 puts off the real close of a file while objects in it are open,
    // and Sync would then miss what is still buffered.
    H5Dclose(dataset);
  }
  H5Sclose(space);
  Expect(H5Fclose(handle) >= 0, "close the file");
  Sync(file);
}

void ReadHdf5(const std::string& file, uint32_t channels) {
  const hid_t handle = H5Fopen(file.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  Expect(handle >= 0, "open the file");
  for (uint32_t c = 0; c < channels; ++c) {
    const hid_t dataset = H5Dopen2(handle, ChannelName(c).c_str(), H5P_DEFAULT);
    const hid_t space = H5Dget_space(dataset);
    const auto length = static_cast<std::size_t>(H5Sget_simple_extent_npoints(space));
    const Block values = Allocate(length * sizeof(double));
    Expect(H5Dread(dataset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.get()) >= 0,
           "read a dataset");
    H5Sclose(space);
    H5Dclose(dataset);
  }
  H5Fclose(handle);
}

void WritePlainFile(const std::string& file, std::size_t bytes) {
  const Block data = Allocate(bytes);
  std::memset(data.get(), 1, bytes);
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Expect(descriptor >= 0, "create a plain file");
  // write may take fewer bytes than asked, so the rest is offered from where it stopped: of 100
  // bytes with 60 taken, the next call starts at byte 60 with 40 left.
  for (std::size_t done = 0; done < bytes;) {
    const ssize_t written = write(descriptor, data.get() + done, bytes - done);
    Expect(written > 0, "write a plain file");
    done += static_cast<std::size_t>(written);
  }
  Expect(fsync(descriptor) == 0, "sync a plain file");
  close(descriptor);
}

}  // namespace bench
