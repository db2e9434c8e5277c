/*
 * Classifies a measurement by the relations it has: first whether it has quantities, then whether
 * it has submatrices, then how many local columns each submatrix has.
 */
#include "vrk/RelationAccess.hpp"
#include "vrk/Store.hpp"

namespace vrk {
namespace {

/// The kinds of matrix the library builds over a measurement.
enum class MatrixType : uint16_t {
  NoChannels = 0,
  Sparse = 1,
  CompressibleVectors = 2,
  Vectors = 3,
};

std::vector<ToInstDa*> LiveTargets(ToInstDa& instance, std::u16string_view relation) {
  const uint32_t index = FindRelation(instance, relation);
  std::vector<ToInstDa*> targets;
  // A missing relation counts the same as one without live targets.
  if (index == 0) return targets;
  targets = Targets(instance, index);
  std::erase(targets, nullptr);
  return targets;
}

MatrixType TypeOf(ToInstDa& measurement) {
  if (LiveTargets(measurement, u"measurement_quantities").empty()) return MatrixType::NoChannels;
  const std::vector<ToInstDa*> submatrices = LiveTargets(measurement, u"submatrices");
  if (submatrices.empty()) return MatrixType::Vectors;
  for (ToInstDa* submatrix : submatrices) {
    // One submatrix with no local column, or with two or more, decides for the whole measurement:
    // column counts 1, 1, 2 give `Sparse`, while 1, 1, 1 give `CompressibleVectors`.
    if (LiveTargets(*submatrix, u"local_columns").size() != 1) return MatrixType::Sparse;
  }
  return MatrixType::CompressibleVectors;
}

}  // namespace

uint16_t Store::GetMatrixType(ToInstDa* measurement) {
  return static_cast<uint16_t>(TypeOf(Own(measurement, u"the measurement")));
}

}  // namespace vrk
