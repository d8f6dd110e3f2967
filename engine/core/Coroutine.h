// SPDX-License-Identifier: MIT
#pragma once
// The standard coroutine types, for every standard library the game is built with. Emscripten's
// libc++ still keeps them in <experimental/coroutine>; there they are brought into std, so that
// the game's code names them one way everywhere. Include this instead of <coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Clang warns at every coroutine that these types are deprecated: they are what this library
// has, so the warning is off from here on in each file that uses them.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
