// Ogg files made by the tests themselves: Vorbis encoded with libvorbisenc, and hand-made
// streams of raw packets (valid pages around headers a decoder must refuse).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tone of the given frequency (0 for silence) and amplitude, the same on every channel
// except that channel c is scaled by 1/(c+1), so stereo channels differ.
std::vector<int16_t> make_tone(int frames, int channels, int rate, int frequency, int amplitude);
// Encodes interleaved samples as Ogg Vorbis; false when the file cannot be written.
bool write_ogg_vorbis(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples);
// An Ogg stream whose packets are the given byte strings, one page each.
bool write_ogg_packets(const std::string& path, const std::vector<std::string>& packets);
// A Vorbis identification header packet with the given fields.
std::string vorbis_id_header(int channels, uint32_t rate);
bool write_bytes(const std::string& path, const std::string& bytes);
std::string read_bytes(const std::string& path);
