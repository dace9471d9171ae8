#!/usr/bin/env python3
"""A local download server publishing a soundpack the way the real one does.

Copies the files of --source (recursively) under <scratch>/soundpack/, writes their gzip list
file_manifest_audio.txt.gz (hash, size, name per line), and serves <scratch> over HTTP on
127.0.0.1 at a free port: with nginx when it is installed, otherwise with Python's http.server.
Prints "PORT <n>" and "SERVER nginx|python" first, then serves until --lifetime seconds have
passed or it is ended (SIGTERM stops nginx with it).
"""
import argparse
import gzip
import hashlib
import http.server
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

LIST_NAME = "file_manifest_audio.txt.gz"


def publish(source, scratch):
    """Copies the soundpack and writes its list; returns the number of files."""
    target = os.path.join(scratch, "soundpack")
    os.makedirs(target, exist_ok=True)
    lines = []
    for folder, _, names in sorted(os.walk(source)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            with open(path, "rb") as f:
                data = f.read()
            destination = os.path.join(target, relative)
            os.makedirs(os.path.dirname(destination), exist_ok=True)
            with open(destination, "wb") as f:
                f.write(data)
            lines.append("%s %d %s\n" % (hashlib.sha1(data).hexdigest(), len(data), relative))
    with gzip.open(os.path.join(target, LIST_NAME), "wb") as f:
        f.write("".join(lines).encode())
    # nginx's worker runs as an unprivileged user.
    for folder, dirs, names in os.walk(scratch):
        os.chmod(folder, 0o755)
        for name in names:
            os.chmod(os.path.join(folder, name), 0o644)
    return len(lines)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def accepts(port):
    with socket.socket() as s:
        s.settimeout(0.5)
        return s.connect_ex(("127.0.0.1", port)) == 0


def find_nginx():
    for path in ("/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"):
        if os.access(path, os.X_OK):
            return path
    return None


def start_nginx(program, scratch, rate):
    """nginx in the foreground on a free port; (process, port) or None."""
    config_dir = tempfile.mkdtemp(prefix="vandrel-download-nginx-")
    os.chmod(config_dir, 0o755)
    for _ in range(5):
        port = free_port()
        config = os.path.join(config_dir, "nginx.conf")
        temp = os.path.join(config_dir, "temp")
        os.makedirs(temp, exist_ok=True)
        with open(config, "w") as f:
            f.write("worker_processes 1;\ndaemon off;\npid %s/nginx.pid;\n" % config_dir)
            f.write("error_log %s/error.log warn;\nevents { worker_connections 64; }\n" % config_dir)
            f.write("http {\n  access_log off;\n  default_type application/octet-stream;\n")
            for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"):
                f.write("  %s_temp_path %s/%s;\n" % (kind, temp, kind))
            f.write("  server {\n    listen 127.0.0.1:%d;\n    root %s;\n" % (port, scratch))
            if rate:
                f.write("    limit_rate %d;\n" % rate)
            f.write("  }\n}\n")
        process = subprocess.Popen([program, "-e", config_dir + "/error.log", "-p", config_dir, "-c", config],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and process.poll() is None:
            if accepts(port):
                return process, port, config_dir
            time.sleep(0.05)
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=10)
    shutil.rmtree(config_dir, ignore_errors=True)
    return None


class Files(http.server.SimpleHTTPRequestHandler):
    rate = 0

    def copyfile(self, source, outputfile):
        if not Files.rate:
            return super().copyfile(source, outputfile)
        block = max(1, Files.rate // 10)
        while True:
            data = source.read(block)
            if not data:
                return
            outputfile.write(data)
            time.sleep(0.1)

    def log_message(self, *args):
        pass


def serve_python(scratch, rate, deadline):
    Files.rate = rate
    handler = lambda *a, **k: Files(*a, directory=scratch, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.server_address[1], flush=True)
    print("SERVER python", flush=True)
    server.timeout = 0.5
    while time.monotonic() < deadline:
        server.handle_request()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", required=True, help="folder of the soundpack's files")
    parser.add_argument("--scratch", help="folder to publish into (default: a new temporary one)")
    parser.add_argument("--lifetime", type=float, default=24 * 3600, help="seconds before the server exits")
    parser.add_argument("--rate", type=int, default=0, help="bytes per second per answer (0: unlimited)")
    parser.add_argument("--python", action="store_true", help="use Python's http.server even with nginx")
    args = parser.parse_args()
    scratch = args.scratch or tempfile.mkdtemp(prefix="vandrel-download-")
    own_scratch = args.scratch is None
    count = publish(args.source, scratch)
    print("FILES %d" % count, flush=True)
    deadline = time.monotonic() + args.lifetime
    nginx = None if args.python else find_nginx()
    started = start_nginx(nginx, scratch, args.rate) if nginx else None
    try:
        if started:
            process, port, config_dir = started
            print("PORT %d" % port, flush=True)
            print("SERVER nginx", flush=True)
            signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
            try:
                while time.monotonic() < deadline and process.poll() is None:
                    time.sleep(0.5)
            finally:
                if process.poll() is None:
                    process.terminate()
                    process.wait(timeout=10)
                shutil.rmtree(config_dir, ignore_errors=True)
        else:
            signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
            serve_python(scratch, args.rate, deadline)
    finally:
        if own_scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
