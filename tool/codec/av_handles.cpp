/*
 * Allocates an FFmpeg frame or packet already held by its owning pointer, and turns a failed
 * allocation into a ToolError.
 */
#include "codec/av_handles.h"

#include "report/tool_error.h"

namespace tool {

FramePtr makeFrame() {
    FramePtr frame(av_frame_alloc());
    if (!frame) {
        throw ToolError("out of memory");
    }
    return frame;
}

PacketPtr makePacket() {
    PacketPtr packet(av_packet_alloc());
    if (!packet) {
        throw ToolError("out of memory");
    }
    return packet;
}

} // namespace tool
