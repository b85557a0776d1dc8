#pragma once

// The program's single trace hook. Callers hand it short texts and values at
// many points ("Decoder:Instruction=", "Thread started", ...); it discards
// everything. It is an empty inline template so that the compiler removes
// every call together with its arguments: tracing costs nothing, and no
// behaviour may depend on it.
template <class... Args>
inline void DebugLog(const Args&...) noexcept {}
