"""A helper server that a test runs as a child process, with what it prints collected line by
line; and the bounded way to stop any child process."""
import subprocess
import threading
import time


def stop_process(process, timeout=10):
    """Asks the child to end, and kills it when it has not ended within the timeout."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=10)


class ServerProcess:
    """The command's standard output and error, read on a thread into a list of lines."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        encoding="latin-1")
        self.output = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._collect, daemon=True)
        self.reader.start()

    def _collect(self):
        for line in self.process.stdout:
            with self.lock:
                self.output.append(line.rstrip("\n"))

    def lines(self):
        with self.lock:
            return list(self.output)

    def text(self):
        return "\n".join(self.lines())

    def received(self):
        """The lines the client sent, in order (printed as "RECV <line>")."""
        return [line[5:] for line in self.lines() if line.startswith("RECV ")]

    def wait_for(self, predicate, timeout):
        """The first output line that satisfies predicate, waiting at most timeout seconds, or
        less when the server has ended and everything it printed has been read."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.lines():
                if predicate(line):
                    return line
            if time.monotonic() > deadline or (self.process.poll() is not None and not self.reader.is_alive()):
                return None
            time.sleep(0.05)

    def stop(self):
        stop_process(self.process)
        self.reader.join(timeout=5)
