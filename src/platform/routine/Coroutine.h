// Chooses the coroutine header: the standard one, or the experimental one that
// older emscripten toolchains ship. Everything else names `coro::`.
#pragma once

#if __has_include(<coroutine>) && !defined(TINTROVE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace tintrove::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace tintrove::coro
#else
#include <experimental/coroutine>
namespace tintrove::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace tintrove::coro
#endif
