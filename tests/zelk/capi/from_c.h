#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/// Uses the C interface from C; 0 when every step gave what it should.
int read_from_c(void);

#ifdef __cplusplus
}
#endif
