#!/usr/bin/env python3
"""A real FTP server on 127.0.0.1 for the tests, with a temporary root and one account.

Prints "ready <port>" once it listens on a free port; ends when its standard input closes.
Passive mode is refused: the store's clients transfer in active mode.
Options make it behave like the servers the store may run on:
  --unreadable PATH     a download of PATH is refused with 550 although the file exists
  --no-replace          a rename onto an existing name is refused (the target must go first)
  --stop-in-upload      the server process ends as soon as upload data arrives
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--unreadable", action="append", default=[])
    parser.add_argument("--no-replace", action="store_true")
    parser.add_argument("--stop-in-upload", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")
    unreadable = {os.path.normpath(os.path.join(args.root, p)) for p in args.unreadable}

    class StoppingDTP(DTPHandler):
        def handle_read(self):
            if args.stop_in_upload and self.receive:
                os._exit(3)
            super().handle_read()

        handle_read_event = handle_read

    class Handler(FTPHandler):
        def ftp_RETR(self, file):
            if os.path.normpath(file) in unreadable:
                self.respond("550 Can't open the file: permission denied.")
                return
            return super().ftp_RETR(file)

        def ftp_PASV(self, line):
            self.respond("502 Passive mode is not offered here.")

        def ftp_EPSV(self, line):
            self.respond("502 Passive mode is not offered here.")

        def ftp_RNTO(self, path):
            if args.no_replace and os.path.exists(path):
                self.respond("553 The target exists.")
                self._rnfr = None
                return
            return super().ftp_RNTO(path)

    Handler.authorizer = authorizer
    Handler.dtp_handler = StoppingDTP
    Handler.permit_privileged_ports = False
    Handler.banner = "test server ready."
    Handler.auth_failed_timeout = 0  # a refused login is answered at once
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("ready %d" % port, flush=True)
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
