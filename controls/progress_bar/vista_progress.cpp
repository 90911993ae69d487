#include "controls/progress_bar/vista_progress.h"

#include "common/rounding.h"
#include "controls/progress_bar/bar_pictures.h"
#include "controls/progress_bar/each_step.h"

#include <stdexcept>

namespace progress_bar {

namespace {

constexpr double MinimumWidth = 650;
constexpr double NewInstanceMinimumWidth = 350;
constexpr double FixedHeight = 255;
constexpr double BufferOuterWidth = 4500;
constexpr double BufferOuterHeight = 375;
// The margins no layer covers. The pictures' corners and the buffer are white, and the bar sits
// on a white frame, so white margins keep it one clean strip; the host cannot let the container
// show through without also hiding the layers.
constexpr common::Colour MarginColour = 0x00FFFFFF;

// A sweep asks for the fastest rate the host has; each sweep ends with one long interval.
constexpr int FrameInterval = 1;
constexpr int SweepPause = 500;
constexpr double GlowStep = 20;
constexpr double GlowStart = -2000;
constexpr double GlowReentry = -1800;

// Where the frame's parts are painted in the buffer.
constexpr double EdgeLeft = 0;
constexpr double EdgeWidth = 30;
constexpr double BodyLeft = 1;
constexpr double TrackTop = 10;
constexpr double GlowTop = 25;

// The picture a hidden layer carries for painting into the buffer.
const graphics::Picture& sourcePicture(const host::ImageLayer& layer) {
    if (!layer.picture())
        throw std::logic_error("an image layer to paint from has no picture");
    return *layer.picture();
}

// The buffer is half as wide as the control, in single precision as the bar keeps its sizes.
double bufferOuterWidthFor(double width) {
    return static_cast<float>(width) / 100.0f * 50.0f;
}

} // namespace

VistaProgress::VistaProgress(host::ControlHost& host)
    : m_host(host), m_layers(createBarLayers(host, barPictures())),
      m_tmrAnimate(host.createTimer()) {
    m_host.surface().setBackColor(MarginColour);
    m_host.surface().clear();
    m_picTemp.setOuterWidth(BufferOuterWidth);
    m_picTemp.setOuterHeight(BufferOuterHeight);
    m_tmrAnimate->setInterval(FrameInterval);
    m_tmrAnimate->setListener(this);
    m_tmrAnimate->setEnabled(true);
}

VistaProgress::~VistaProgress() {
    m_tmrAnimate->setEnabled(false);
    m_tmrAnimate->setListener(nullptr);
}

void VistaProgress::resize() {
    runEachStep({
        [&] {
            if (m_host.width() < MinimumWidth)
                m_host.setWidth(MinimumWidth);
        },
        [&] { m_innerWidth = common::roundHalfEven(m_host.width() - 75); },
        [&] { m_layers.ImgBarBackMid.setWidth(m_innerWidth - 500); },
        [&] {
            m_layers.ImgBarBackRight.setLeft(m_layers.ImgBarBackLeft.width() +
                                             m_layers.ImgBarBackMid.width() - 75);
        },
        [&] { m_layers.ImgBase.setWidth(m_host.width() - 20); },
        [&] { m_picTemp.setOuterWidth(bufferOuterWidthFor(m_host.width())); },
        [&] { m_host.setHeight(FixedHeight); },
    });
}

void VistaProgress::initProperties() {
    runEachStep({
        [&] {
            // The resize rule, which runs on this change, then raises it to its own minimum.
            if (m_host.width() < NewInstanceMinimumWidth)
                m_host.setWidth(NewInstanceMinimumWidth);
        },
        [&] {
            m_pause = common::VbFalse;
            m_enable = common::VbFalse;
        },
        [&] { m_layers.ImgBase.setWidth(m_host.width()); },
        [&] { m_picTemp.setOuterWidth(bufferOuterWidthFor(m_host.width())); },
    });
}

void VistaProgress::readProperties(const host::PropertyBag& bag) {
    // Only stored: the next tick acts on them.
    runEachStep({
        [&] { m_pause = bag.readBool("Pause", common::VbFalse); },
        [&] { m_enable = bag.readBool("Enable", common::VbFalse); },
        [&] { m_layers.ImgBase.setWidth(m_host.width() - 20); },
        [&] { m_picTemp.setOuterWidth(bufferOuterWidthFor(m_host.width())); },
    });
}

void VistaProgress::writeProperties(host::PropertyBag& bag) {
    runEachStep({
        [&] { bag.writeBool("Pause", m_pause, common::VbFalse); },
        [&] { bag.writeBool("Enable", m_enable, common::VbFalse); },
        [&] { m_layers.ImgBase.setWidth(m_host.width() - 20); },
        [&] { m_picTemp.setOuterWidth(bufferOuterWidthFor(m_host.width())); },
    });
}

void VistaProgress::setEnable(common::VbBool value) {
    m_enable = value;
    m_host.propertyChanged("Enable");
    if (common::isExactlyTrue(value)) {
        m_layers.ImgCrystal.setLeft(GlowStart);
        m_tmrAnimate->setEnabled(true);
        return;
    }
    // The plain track; a timer that still runs shows the right end on its next tick and stops.
    m_picTemp.clear();
    paintTrack();
    m_layers.ImgBase.setPicture(m_picTemp.image());
    m_layers.ImgCrystal.setLeft(GlowStart);
}

void VistaProgress::setPause(common::VbBool value) {
    m_pause = value;
    m_host.propertyChanged("Pause");
    m_tmrAnimate->setEnabled(!common::isExactlyTrue(value));
}

void VistaProgress::paintTrack() {
    const double width = m_host.width();
    m_picTemp.paintPicture(sourcePicture(m_layers.Image4), EdgeLeft, TrackTop, EdgeWidth);
    m_picTemp.paintPicture(sourcePicture(m_layers.ImgBar), BodyLeft, TrackTop,
                           width - (m_picTemp.outerWidth() + 50));
}

void VistaProgress::timerTick() {
    if (!common::isExactlyTrue(m_enable)) {
        m_layers.ImgBarBackRight.setVisible(true);
        m_tmrAnimate->setEnabled(false);
        return;
    }
    m_layers.ImgBarBackRight.setVisible(false);
    m_tmrAnimate->setInterval(FrameInterval);
    m_picTemp.clear();
    const double width = m_host.width();
    m_layers.ImgBase.setWidth(width - 50);
    m_layers.ImgBackRight.setLeft(m_layers.ImgBase.width() + 15);
    m_layers.ImgBackRight.setTop(TrackTop);
    paintTrack();
    // Drawn where it stood before the move.
    host::ImageLayer& glow = m_layers.ImgCrystal;
    m_picTemp.paintPicture(sourcePicture(glow), glow.left(), GlowTop);
    glow.setLeft(glow.left() + GlowStep);
    // Strictly greater: a glow standing exactly at the right edge moves on once more.
    if (glow.left() > width) {
        m_tmrAnimate->setInterval(SweepPause);
        glow.setLeft(GlowReentry);
    }
    m_layers.ImgBase.setPicture(m_picTemp.image());
}

} // namespace progress_bar
