// How a connection reads the server's stream: the session's default (the command line's
// choice), the game's tags, or plain text for servers that do not speak them.
#pragma once

enum class connect_mode { session_default, game, plain };
