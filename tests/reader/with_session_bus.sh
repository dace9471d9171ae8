#!/bin/sh
# with_session_bus.sh command...: runs the command on a private D-Bus session bus, where the
# accessibility bus (at-spi2-core) is started on demand. Exit 77 (skipped) without the tools.
for tool in dbus-run-session at-spi2-registryd; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/libexec/$tool" ]; then
    echo "SKIP: $tool is not installed (scripts/install_deps.sh installs dbus and at-spi2-core)"
    exit 77
  fi
done
exec dbus-run-session -- "$@"
