#pragma once

#include <string>

namespace kelvane {

class LocalizationLookup;

/// The latency of a largest-items query for the metrics strip: "0 ms" for anything that is not
/// a finite positive number, seconds with two decimals from 1000 ms on, else milliseconds with
/// one decimal, in the interface locale.
std::string formatQueryLatency(double milliseconds, LocalizationLookup& lookup);

} // namespace kelvane
