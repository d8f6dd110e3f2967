// SPDX-License-Identifier: MIT
#pragma once
// The stored last-visit time "VremeQuit". It is written in one fixed form, whatever the machine's
// language: "2019-10-25 11:03:38". Values written by older versions in the device's general
// date-and-time form still read back: month first with AM/PM ("10/25/2019 11:03:38 AM"), day
// first with a 24-hour clock ("25.10.2019 11:03:38", "25/10/2019 11:03:38", "25.10.2019. 11:03:38"),
// and year first ("2019/10/25 11:03:38").

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace md {

std::string FormatVisitTime(const DateTime& time);
// Nothing when the text is none of the known forms or names an impossible date or time.
std::optional<DateTime> ParseVisitTime(std::string_view text);

}  // namespace md
