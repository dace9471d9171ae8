// How a server's text is encoded on the wire: UTF-8 (the default), or Latin-1 when the player
// chose it for the server or the server's CHARSET negotiation settled it.
#pragma once

enum class text_encoding { utf8, latin1 };

// "UTF-8" or "Latin-1", for the player's messages.
inline const char* text_encoding_name(text_encoding e) { return e == text_encoding::latin1 ? "Latin-1" : "UTF-8"; }
