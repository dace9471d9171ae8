// Telnet command and option numbers (RFC 854 and the MUD protocols' own write-ups).
#pragma once

namespace telnet {

const unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, GA = 249, SE = 240,
                    EOR_MARK = 239;

const unsigned char ECHO = 1, SGA = 3, TTYPE = 24, EOR = 25, NAWS = 31, CHARSET = 42, MSDP = 69, MSSP = 70,
                    COMPRESS = 85, COMPRESS2 = 86, MXP = 91, GMCP = 201;

// Subnegotiation words: TTYPE IS/SEND, CHARSET REQUEST/ACCEPTED/REJECTED, MSSP VAR/VAL.
const unsigned char TTYPE_IS = 0, TTYPE_SEND = 1;
const unsigned char CHARSET_REQUEST = 1, CHARSET_ACCEPTED = 2, CHARSET_REJECTED = 3;
const unsigned char MSSP_VAR = 1, MSSP_VAL = 2;

}  // namespace telnet
