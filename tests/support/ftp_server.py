#!/usr/bin/env python3
"""A real FTP server on 127.0.0.1 for the tests, with a temporary root and one account.

Prints "ready <port>" once it listens on a free port; ends when its standard input closes.
Passive mode is refused: the store's clients transfer in active mode.
Options make it behave like the servers the store may run on:
  --unreadable PATH     a download of PATH is refused with 550 although the file exists
  --no-replace          a rename onto an existing name is refused (the target must go first)
  --no-overwrite        an upload or a rename onto an existing name is refused with 550
  --appear-at-rnto PATH TEXT  a file holding TEXT appears under PATH just before an RNTO onto it is
                        answered (another client's upload)
  --stop-in-upload      the server process ends as soon as upload data arrives
  --stop-in-upload-of PATH  the server process ends as soon as upload data for PATH arrives
  --busy PATH           a download of PATH is refused with 451 (a passing failure)
  --cut-download PATH N  a download of PATH sends its first N bytes and is answered 226
  --abort-download PATH N  a download of PATH sends its first N bytes and is answered 426
  --cut-upload PATH N   an upload to PATH keeps its first N bytes and is answered 426; the server
                        stays up
  --short-upload GLOB N  an upload to a path that GLOB matches keeps its first N bytes and is
                        answered 226 (a data connection cut as if it had ended)
  --refuse-uploads-after N  every upload after the first N is refused with 553
  --reply-150           a transfer is opened with 150, not 125, as servers do that connect only then
  --announce-length     the reply that opens a download gives the file's length: "(87 bytes)"
  --appear-after-dele PATH TEXT  after a DELE of PATH a file holding TEXT appears under it
                        (another school's first send); given again for PATH, each further DELE
                        brings the next TEXT
  --refuse-dele PATH    a DELE of PATH is refused with 550
  --one-login-per-address  one control connection per address; the slot of a closed session is
                        let go only 500 ms later
  --refuse-logins N     the first N connections are answered 421 (too many connections)
  --drop-first-session  the first session is closed, unanswered, at the first command after its
                        PWD, and every later connection is answered 421, as a server that still
                        counts the dead session
  --log-commands FILE   every command is written to FILE as it arrives, a line each (PASS
                        without its password)
  --hidden PATH         listings of the folder of PATH leave its name out
  --hide PATH           PATH is hidden from every question: MLST, SIZE, MDTM and RETR answer 550
                        of it and listings leave it out
  --no-listing          every folder listing is refused with 550
  --refuse-rnfr         every RNFR is refused (no right to rename)
  --refuse-rnto         every RNTO is refused
  --drop-at-rnto        the connection is closed at every RNTO, before an answer
  --drop-at-dele PATH   the connection is closed at a DELE of PATH, once the file is deleted
  --drop-at-size GLOB   the connection is closed, unanswered, at the first SIZE or MLST of a path
                        that GLOB matches (given twice, at the first two)
  --refuse-store PATH   an upload to PATH is refused with 553
  --lose-uploads        uploads are answered 226 but nothing of them is kept
  --no-size             SIZE is not understood
  --refuse-size         SIZE is refused with 550 for every name
  --refuse-mlst         MLST is refused with 550 for every name
  --refuse-name-questions  MLST, SIZE and MDTM are refused with 550 for every name
"""
import argparse
import errno
import fnmatch
import io
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.log import logger
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--unreadable", action="append", default=[])
    parser.add_argument("--no-replace", action="store_true")
    parser.add_argument("--stop-in-upload", action="store_true")
    parser.add_argument("--stop-in-upload-of", action="append", default=[])
    parser.add_argument("--no-overwrite", action="store_true")
    parser.add_argument("--appear-at-rnto", nargs=2, action="append", default=[])
    parser.add_argument("--hide", action="append", default=[])
    parser.add_argument("--drop-at-rnto", action="store_true")
    parser.add_argument("--drop-at-dele", action="append", default=[])
    parser.add_argument("--drop-at-size", action="append", default=[])
    parser.add_argument("--refuse-size", action="store_true")
    parser.add_argument("--refuse-mlst", action="store_true")
    parser.add_argument("--busy", action="append", default=[])
    parser.add_argument("--cut-download", nargs=2, action="append", default=[])
    parser.add_argument("--abort-download", nargs=2, action="append", default=[])
    parser.add_argument("--cut-upload", nargs=2, action="append", default=[])
    parser.add_argument("--short-upload", nargs=2, action="append", default=[])
    parser.add_argument("--refuse-uploads-after", type=int, default=-1)
    parser.add_argument("--refuse-dele", action="append", default=[])
    parser.add_argument("--drop-first-session", action="store_true")
    parser.add_argument("--log-commands")
    parser.add_argument("--reply-150", action="store_true")
    parser.add_argument("--announce-length", action="store_true")
    parser.add_argument("--appear-after-dele", nargs=2, action="append", default=[])
    parser.add_argument("--one-login-per-address", action="store_true")
    parser.add_argument("--refuse-logins", type=int, default=0)
    parser.add_argument("--hidden", action="append", default=[])
    parser.add_argument("--no-listing", action="store_true")
    parser.add_argument("--refuse-rnfr", action="store_true")
    parser.add_argument("--refuse-rnto", action="store_true")
    parser.add_argument("--refuse-store", action="append", default=[])
    parser.add_argument("--lose-uploads", action="store_true")
    parser.add_argument("--no-size", action="store_true")
    parser.add_argument("--refuse-name-questions", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")

    def real(paths):
        return {os.path.normpath(os.path.join(args.root, p)) for p in paths}

    unreadable = real(args.unreadable)
    busy = real(args.busy)
    hide = real(args.hide)
    hidden = real(args.hidden) | hide
    stopping_uploads = real(args.stop_in_upload_of)
    appearing = {os.path.normpath(os.path.join(args.root, p)): text for p, text in args.appear_at_rnto}
    refused_stores = real(args.refuse_store)
    dropping_deletes = real(args.drop_at_dele)
    refused_deletes = real(args.refuse_dele)

    def real_pairs(pairs):
        return {os.path.normpath(os.path.join(args.root, p)): v for p, v in pairs}

    cut_downloads = {p: (int(n), False) for p, n in real_pairs(args.cut_download).items()}
    cut_downloads.update({p: (int(n), True) for p, n in real_pairs(args.abort_download).items()})
    cut_uploads = {p: int(n) for p, n in real_pairs(args.cut_upload).items()}
    short_uploads = [(os.path.normpath(os.path.join(args.root, g)), int(n)) for g, n in args.short_upload]
    dropping_sizes = [os.path.normpath(os.path.join(args.root, g)) for g in args.drop_at_size]
    appearing_after_dele = {}
    for p, text in args.appear_after_dele:
        appearing_after_dele.setdefault(os.path.normpath(os.path.join(args.root, p)), []).append(text)
    logins = {"refused": 0, "sessions": 0}
    uploads = {"count": 0}

    class ShortFile:
        """A file that keeps only the first bytes written to it."""

        def __init__(self, f, length):
            self._f = f
            self._room = length

        def write(self, data):
            kept = data[:max(self._room, 0)]
            self._room -= len(kept)
            self._f.write(kept)
            return len(data)

        def __getattr__(self, name):
            return getattr(self._f, name)

    class CutFile(io.RawIOBase):
        """The first bytes of a file; then its end, or a read error (the server answers 426)."""

        def __init__(self, path, length, broken):
            self.name = path
            self._rest = open(path, "rb").read()[:length]
            self._broken = broken

        def readable(self):
            return True

        def read(self, size=-1):
            if not self._rest and self._broken:
                raise OSError(errno.EIO, "connection cut")
            chunk, self._rest = self._rest[:size], self._rest[size:]
            return chunk

    class HidingFS(AbstractedFS):
        def open(self, filename, mode):
            if mode == "rb" and filename in cut_downloads:
                return CutFile(filename, *cut_downloads[filename])
            f = super().open(filename, mode)
            for pattern, length in short_uploads:
                if mode == "wb" and fnmatch.fnmatchcase(filename, pattern):
                    return ShortFile(f, length)
            return f

        def listdir(self, path):
            return [n for n in super().listdir(path)
                    if os.path.normpath(os.path.join(path, n)) not in hidden]

    class StoppingDTP(DTPHandler):
        def handle_read(self):
            if self.receive and (args.stop_in_upload or self.file_obj.name in stopping_uploads):
                os._exit(3)
            if self.receive and self.file_obj.name in cut_uploads:
                room = cut_uploads[self.file_obj.name] - self.file_obj.tell()
                chunk = self.recv(65536)
                self.file_obj.write(chunk[:max(room, 0)])
                if len(chunk) >= room:
                    self._resp = ("426 Connection closed; transfer aborted.", logger.debug)
                    self.close()
                return
            super().handle_read()

        handle_read_event = handle_read

    # The scripted refusals: command, whether it is refused for the (real) path, the reply.
    refusals = [
        ("RETR", lambda path: path in unreadable, "550 Can't open the file: permission denied."),
        ("RETR", lambda path: path in busy, "451 Requested action aborted: local error in processing."),
        ("LIST", lambda path: args.no_listing, "550 Listing is not permitted."),
        ("NLST", lambda path: args.no_listing, "550 Listing is not permitted."),
        ("MLSD", lambda path: args.no_listing, "550 Listing is not permitted."),
        ("STOR", lambda path: path in refused_stores, "553 Storing under this name is not permitted."),
        ("STOR", lambda path: 0 <= args.refuse_uploads_after < uploads["count"], "553 Quota exceeded."),
        ("DELE", lambda path: path in refused_deletes, "550 Deleting is not permitted."),
        ("SIZE", lambda path: args.no_size, '500 Command "SIZE" not understood.'),
        ("RNFR", lambda path: args.refuse_rnfr, "550 Renaming is not permitted."),
        ("SIZE", lambda path: args.refuse_size, "550 SIZE is not permitted."),
        ("MLST", lambda path: args.refuse_mlst, "550 MLST is not permitted."),
    ] + [(command, lambda path: args.refuse_name_questions or path in hide, "550 Not permitted.")
         for command in ("MLST", "SIZE", "MDTM")] + [
        ("RETR", lambda path: path in hide, "550 No such file or directory."),
        ("STOR", lambda path: args.no_overwrite and os.path.exists(path), "550 The file exists."),
    ]

    class Handler(FTPHandler):
        def handle(self):
            logins["sessions"] += 1
            self._first_session = logins["sessions"] == 1
            if logins["refused"] < args.refuse_logins or (args.drop_first_session and not self._first_session):
                logins["refused"] += 1
                self.respond("421 There are too many connections from your internet address.")
                self.close_when_done()
                return
            self._held_slot = args.one_login_per_address
            super().handle()

        def handle_max_cons_per_ip(self):
            self.respond("421 There are too many connections from your internet address.")
            self.close_when_done()

        def close(self):
            # The slot of a closed session is let go late, as some servers do.
            if not self._closed and getattr(self, "_held_slot", False):
                ip, server = self.remote_ip, self.server
                server.ip_map.append(ip)
                self.ioloop.call_later(0.5, lambda: server.ip_map.remove(ip))
            super().close()

        def ftp_RETR(self, file):
            if args.announce_length and os.path.isfile(file):
                self._announced = os.path.getsize(file)
            return super().ftp_RETR(file)

        def respond(self, resp, *rest, **kwargs):
            if args.reply_150 and resp.startswith("125 "):
                resp = "150 " + resp[4:]
            if getattr(self, "_announced", None) is not None and resp[:4] in ("125 ", "150 "):
                resp = "%s (%d bytes)" % (resp, self._announced)
                self._announced = None
            return super().respond(resp, *rest, **kwargs)

        def ftp_PWD(self, line):
            self._dropping = args.drop_first_session and self._first_session
            return super().ftp_PWD(line)

        def ftp_DELE(self, path):
            if path in dropping_deletes:
                os.remove(path)
                self.close()
                return None
            result = super().ftp_DELE(path)
            if appearing_after_dele.get(path):
                with open(path, "wb") as f:
                    f.write(appearing_after_dele[path].pop(0).encode())
            return result

        def pre_process_command(self, line, cmd, arg):
            if args.log_commands:
                with open(args.log_commands, "a") as log:
                    log.write("%s\n" % ("PASS ******" if cmd == "PASS" else line))
            if getattr(self, "_dropping", False):
                self.close()
                return None
            return super().pre_process_command(line, cmd, arg)

        def process_command(self, cmd, *arguments, **kwargs):
            if cmd == "STOR":
                uploads["count"] += 1
            if cmd in ("SIZE", "MLST") and arguments:
                for glob in dropping_sizes:
                    if fnmatch.fnmatchcase(os.path.normpath(arguments[0]), glob):
                        dropping_sizes.remove(glob)
                        self.close()
                        return
            for command, refused, reply in refusals:
                if cmd == command and arguments and refused(os.path.normpath(arguments[0])):
                    self.respond(reply)
                    return
            return super().process_command(cmd, *arguments, **kwargs)

        def on_file_received(self, file):
            if args.lose_uploads:
                os.remove(file)

        def ftp_PASV(self, line):
            self.respond("502 Passive mode is not offered here.")

        def ftp_EPSV(self, line):
            self.respond("502 Passive mode is not offered here.")

        def ftp_RNTO(self, path):
            if args.drop_at_rnto:
                self.close()
                return
            if path in appearing:
                with open(path, "wb") as f:
                    f.write(appearing[path].encode())
            if args.refuse_rnto and self._rnfr:
                self.respond("553 Renaming is not permitted.")
                self._rnfr = None
                return
            if args.no_replace and os.path.exists(path):
                self.respond("553 The target exists.")
                self._rnfr = None
                return
            if args.no_overwrite and os.path.exists(path):
                self.respond("550 The target exists.")
                self._rnfr = None
                return
            return super().ftp_RNTO(path)

    Handler.authorizer = authorizer
    Handler.abstracted_fs = HidingFS
    Handler.dtp_handler = StoppingDTP
    Handler.permit_privileged_ports = False
    Handler.banner = "test server ready."
    Handler.auth_failed_timeout = 0  # a refused login is answered at once
    server = FTPServer(("127.0.0.1", 0), Handler)
    if args.one_login_per_address:
        server.max_cons_per_ip = 1
    port = server.socket.getsockname()[1]

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    print("ready %d" % port, flush=True)
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
