#pragma once

/// Marks what libWShared.so exports. Everything else is hidden.
#define WSHARED_API __attribute__((visibility("default")))
