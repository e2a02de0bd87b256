// The engine's own scripts, which its start compiles unless it is given them compiled.
#pragma once

#include <js/AllocPolicy.h>
#include <js/BuildId.h>
#include <js/Initialization.h>

#include <cstddef>
#include <cstdint>

namespace folivo::forms::js {

/// Names the engine library that runs, for JS::SetProcessBuildIdOp: the engine takes compiled code only from a build
/// of the same library.
bool EngineBuildId(JS::BuildIdCharVector* id);

/// What the build compiled of the engine's own scripts (tools/self_hosted_code.cpp).
extern const uint8_t kSelfHostedCode[];
extern const size_t kSelfHostedCodeSize;

/// For JS::InitSelfHostedCode. An engine that is not the one that compiled them tells so by the build identifier, and
/// compiles them itself.
inline JS::SelfHostedCache SelfHostedCode() { return {kSelfHostedCode, kSelfHostedCodeSize}; }

}  // namespace folivo::forms::js
