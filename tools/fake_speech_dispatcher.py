"""A speech-dispatcher stand-in for the tests: a Unix socket that speaks enough SSIP for
libspeechd (SET, SPEAK with its data block, CANCEL, QUIT) and records what it was asked to say.
Clients point at it with SPEECHD_ADDRESS=unix_socket:PATH. Every wait is bounded by the caller.
"""
import os
import socket
import threading
import time


class FakeSpeechDispatcher:
    def __init__(self, path, speak_delay=0.0):
        self.path = path
        # Seconds the answer to each message's data waits: a slow synthesiser, so messages queue.
        self.speak_delay = speak_delay
        self.lock = threading.Lock()
        # ("say", text) and ("cancel", "") in the order they came.
        self.events = []
        self.commands = []
        if os.path.exists(path):
            os.unlink(path)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(4)
        self.server.settimeout(0.5)
        self.stopping = False
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def address(self):
        return "unix_socket:" + self.path

    def spoken(self):
        with self.lock:
            return [text for kind, text in self.events if kind == "say"]

    def history(self):
        with self.lock:
            return list(self.events)

    def stop(self):
        self.stopping = True
        self.server.close()
        self.thread.join(5)

    def _accept(self):
        while not self.stopping:
            try:
                connection, _ = self.server.accept()
            except (socket.timeout, OSError):
                continue
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    def _serve(self, connection):
        connection.settimeout(0.5)
        pending = b""
        data_lines = None
        message_id = 0
        with connection:
            while not self.stopping:
                try:
                    chunk = connection.recv(65536)
                except socket.timeout:
                    continue
                except OSError:
                    return
                if not chunk:
                    return
                pending += chunk
                while b"\r\n" in pending:
                    line, pending = pending.split(b"\r\n", 1)
                    text = line.decode("utf-8", "replace")
                    if data_lines is not None:
                        if text == ".":
                            message_id += 1
                            with self.lock:
                                self.events.append(("say", "\n".join(data_lines)))
                            data_lines = None
                            if self.speak_delay:
                                time.sleep(self.speak_delay)
                            reply = "225-%d\r\n225 OK MESSAGE QUEUED\r\n" % message_id
                        else:
                            # SSIP doubles a leading dot of a data line.
                            data_lines.append(text[1:] if text.startswith("..") else text)
                            continue
                    else:
                        with self.lock:
                            self.commands.append(text)
                        word = text.split(" ", 1)[0].upper()
                        if word == "SPEAK":
                            data_lines = []
                            reply = "230 OK RECEIVING DATA\r\n"
                        elif word == "CANCEL":
                            with self.lock:
                                self.events.append(("cancel", ""))
                            reply = "210 OK CANCELED\r\n"
                        elif word == "QUIT":
                            connection.sendall(b"231 HAPPY HACKING\r\n")
                            return
                        elif word == "SET" and "CLIENT_NAME" in text.upper():
                            reply = "208 OK CLIENT NAME SET\r\n"
                        else:
                            reply = "200 OK\r\n"
                    try:
                        connection.sendall(reply.encode())
                    except OSError:
                        return
