// SPDX-License-Identifier: MIT
#pragma once
// The standard coroutine types, for every standard library the game is built with. Emscripten's
// libc++ still keeps them in <experimental/coroutine>; there they are brought into std, so that
// the game's code names them one way everywhere. Include this instead of <coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
#pragma clang diagnostic pop
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
