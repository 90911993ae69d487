#pragma once

#include "common/colour.h"
#include "common/timer.h"
#include "common/vb_bool.h"
#include "controls/progress_bar/bar_layers.h"
#include "host/control_host.h"
#include "host/picture_buffer.h"
#include "host/property_bag.h"
#include "host/user_control.h"

#include <cstdint>
#include <memory>

namespace progress_bar {

// The busy bar: a light-grey track with rounded ends and a green glow that sweeps from left to
// right while Enable is True. Positions and sizes are twips. Each frame is composed in the
// hidden buffer picTemp (edge, track body, glow) and shown, stretched, by the layer ImgBase.
class VistaProgress : public host::UserControl, private common::TimerListener {
public:
    // The size a new instance has in its designer; the resize rule replaces it at once.
    static constexpr double DesignWidth = 7620;
    static constexpr double DesignHeight = 3015;

    // The host must outlive the control. Creates the layers, the buffer and the running timer.
    explicit VistaProgress(host::ControlHost& host);
    ~VistaProgress();
    VistaProgress(const VistaProgress&) = delete;
    VistaProgress& operator=(const VistaProgress&) = delete;

    // True starts a sweep from the left; any other value shows the plain track.
    common::VbBool Enable() const { return m_enable; }
    void setEnable(common::VbBool value);
    // True stops the timer, so the last frame stays; any other value starts it again.
    common::VbBool Pause() const { return m_pause; }
    void setPause(common::VbBool value);

    // Constituent parts, for whoever needs to look (tests, the host's adapter).
    const BarLayers& layers() const { return m_layers; }
    const host::PictureBuffer& picTemp() const { return m_picTemp; }
    const common::Timer& TmrAnimate() const { return *m_tmrAnimate; }
    // The inner track width that the resize rule computed last.
    std::int32_t innerWidth() const { return m_innerWidth; }

    // --- host::UserControl ---
    void initProperties() override;
    void readProperties(const host::PropertyBag& bag) override;
    void writeProperties(host::PropertyBag& bag) override;
    // The resize rule.
    void resize() override;
    // It reacts to no key, so it does not take the focus.
    bool canGetFocus() const override { return false; }

private:
    // One frame of the animation.
    void timerTick() override;
    // Edge and track body into the cleared buffer; shared by the frames and the plain track.
    void paintTrack();

    host::ControlHost& m_host;
    BarLayers m_layers;
    host::PictureBuffer m_picTemp;
    std::unique_ptr<common::Timer> m_tmrAnimate;
    common::VbBool m_enable = common::VbFalse;
    common::VbBool m_pause = common::VbFalse;
    std::int32_t m_innerWidth = 0;
};

} // namespace progress_bar
