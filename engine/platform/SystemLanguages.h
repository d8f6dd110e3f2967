// SPDX-License-Identifier: MIT
#pragma once
// The languages the system asks for, most wanted first, as the system writes them: the desktop's
// locale variables ("de_AT.UTF-8", "sr_RS@latin"), the browser's navigator.languages ("pt-BR").
// Each platform has a thin file of its own for it.

#include <string>
#include <vector>

namespace md {

std::vector<std::string> SystemLanguages();

}  // namespace md
