#pragma once

#include "engine/Layer.h"

class AAObject;

// The waiting overlay: a dimmed screen with a picture and two looping
// animations, shown while a screen waits for the game server. A host shows
// it through scheduleOn, so that a reply within half a second shows nothing,
// and takes it down with removeFrom once the reply has been handled. It
// takes no touches: a host that must not be touched meanwhile switches its
// own input off.
class HttpLoading : public engine::Layer {
public:
    // The host's action that shows the overlay; stopping it keeps an overlay
    // that has not appeared yet from ever appearing.
    static constexpr int kShowActionTag = 333;
    static constexpr int kZOrder = 100;
    static constexpr float kShowDelaySeconds = 0.5f;

    static HttpLoading* create();
    bool init() override;

    // `overlay` is the host's own field: set while the overlay shows, null otherwise.
    static void scheduleOn(engine::Node* host, HttpLoading*& overlay);
    static void removeFrom(engine::Node* host, HttpLoading*& overlay);

    HttpLoading() = default;

protected:
    ~HttpLoading() override;

private:
    void addBack();

    AAObject* httpLoadingAnimation = nullptr;
    AAObject* httpLoadingDotsAnimation = nullptr;
};
