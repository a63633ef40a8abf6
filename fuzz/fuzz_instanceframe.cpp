// The frame a second start sends is outside input: decoding must never read
// past the buffer, and a complete frame must re-encode to the same bytes.
#include "platform/core/SingleInstanceProtocol.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace SingleInstanceProtocol;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Frame f = decode(bytes);
    if (f.status == Frame::Status::Complete) {
        const QByteArray again = f.command == Command::CopyData ? encodeCopyData(f.path) : encodeRestore();
        if (again != bytes.left(f.consumed))
            std::abort();
    }
    return 0;
}
