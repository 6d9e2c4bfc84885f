#pragma once

namespace kernel {

/// Fills the foundation's back-pointer slots and makes its services ready. It may be called again.
void StartTextServices();

} // namespace kernel
