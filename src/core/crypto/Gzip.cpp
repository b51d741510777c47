/*
 * Packs and unpacks whole strings in gzip format through zlib. Both directions start a stream over
 * the input and give it to Drain, which steps it to its end, collects the output and closes it.
 */
#include "core/crypto/Gzip.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>

namespace fizzmere {
namespace {

// Adding 16 makes zlib write and expect a gzip wrapper instead of its own.
constexpr int gzipWindowBits = MAX_WBITS + 16;
constexpr int memoryLevel = 8;

z_stream StreamOver(std::string_view input)
{
    // The stream points into the input, which must outlive it. The fields left zero select zlib's
    // default allocators.
    return {.next_in = detail::Raw(input), .avail_in = static_cast<uInt>(input.size())};
}

/// Runs a started stream to its end and closes it.
std::optional<std::string> Drain(z_stream& stream, int (*step)(z_stream*, int), int flush, int (*close)(z_stream*),
                                 std::size_t sizeLimit)
{
    // Closes the stream on every way out, exceptions included. zlib's state points back to the
    // stream it was started with, hence the reference and no copy.
    const std::unique_ptr<z_stream, decltype(close)> closer(&stream, close);
    std::string output;
    std::string chunk(64 << 10, '\0');
    int status = Z_OK;
    // Cut data ends the loop with an error status, as zlib can make no progress. The limit is
    // tested after each chunk, so output overshoots it by at most 64 KiB.
    while (status == Z_OK && output.size() <= sizeLimit)
    {
        stream.next_out = detail::RawBuffer(chunk);
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = step(&stream, flush);
        output.append(chunk, 0, chunk.size() - stream.avail_out);
    }
    if (status != Z_STREAM_END || output.size() > sizeLimit)
        return std::nullopt;
    return output;
}

} // namespace

std::string Gzip(std::string_view bytes)
{
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindowBits, memoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw Error("Compression could not start.");
    // No string can exceed npos, so only a failure of deflate leaves this empty, and value() then
    // throws.
    return Drain(stream, deflate, Z_FINISH, deflateEnd, std::string::npos).value();
}

std::optional<std::string> Gunzip(std::string_view packed, std::size_t sizeLimit)
{
    z_stream stream = StreamOver(packed);
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
        throw Error("Decompression could not start.");
    return Drain(stream, inflate, Z_NO_FLUSH, inflateEnd, sizeLimit);
}

} // namespace fizzmere
