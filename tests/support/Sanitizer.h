#pragma once

// Whether this build runs under the address sanitizer, whose allocator takes the place of the C
// library's heap and keeps freed memory in quarantine.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitized = false;
#endif
