#pragma once

// Whether the build runs under a sanitizer, by either compiler's mark: GCC defines `__SANITIZE_ADDRESS__` and
// `__SANITIZE_THREAD__`, clang answers `__has_feature`. Each is 1 or 0.

#if defined(__SANITIZE_ADDRESS__)
#define WSHARED_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WSHARED_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(WSHARED_ADDRESS_SANITIZER)
#define WSHARED_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define WSHARED_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WSHARED_THREAD_SANITIZER 1
#endif
#endif
#if !defined(WSHARED_THREAD_SANITIZER)
#define WSHARED_THREAD_SANITIZER 0
#endif
