// SPDX-License-Identifier: MIT
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentBackend.h"

namespace md {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioBackend& Audio() {
    auto& backend = Current();
    if (!backend) backend = std::make_unique<SilentBackend>();
    return *backend;
}

void SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first: a device backend must close before another opens.
    Current().reset();
    Current() = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

}  // namespace md
