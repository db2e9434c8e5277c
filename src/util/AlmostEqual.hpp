#pragma once

namespace hv::orv {

/// Equality that tolerates the rounding of one arithmetic step: values of one sign and class whose
/// difference is within one unit of the larger's last place are equal. Special values are equal
/// to every other value of their class, so that every quiet NaN matches a quiet NaN marker; +0 and
/// -0 are of different classes and differ.
bool AlmostEqual(const double& a, const double& b) noexcept;
bool AlmostEqual(const float& a, const float& b) noexcept;

}  // namespace hv::orv
