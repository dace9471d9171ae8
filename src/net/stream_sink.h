// Where the stream parser's findings go, in stream order; the telnet negotiator answers
// through it too.
#pragma once

class stream_sink {
 public:
  virtual ~stream_sink() = default;
  // Text with its ANSI codes, in runs of at most quor_stream_parser::text_run_size bytes.
  virtual void text_run(const char* data, int length) = 0;
  // A complete tag: data is zero-terminated (empty for ";t" tags), length excludes the terminator.
  virtual void tag(const char* name, const char* data, int length) = 0;
  virtual void bell() = 0;
  // The server stops (false) or resumes (true) echoing: the input line's password mode.
  virtual void echo(bool on) = 0;
  // Telnet negotiation bytes to send back to the server as they stand (IAC, verb, option).
  virtual void telnet_reply(const char* bytes, int length) = 0;
  // IAC GA or IAC EOR from a MUD server: the text so far is a prompt, to be shown at once.
  virtual void prompt_end() {}
};
