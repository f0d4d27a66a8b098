"""The program's standard output and error: pseudo-terminals the recorder holds, read exactly up to each stop."""
import os
import termios
import threading

from . import threads

# Written by the recorder behind what the program wrote while it is stopped:
# a pseudo-terminal hands bytes on in order, but later, so what comes before
# the mark is exactly what the program wrote up to the stop.
MARK = b"\x00explorer: the program stopped here\x00"


class Terminal:
    """A pseudo-terminal whose other end the program writes to, as it would to the learner's terminal:
    isatty is true, so the C and C++ libraries flush at each line, "\\n" or std::endl alike."""

    def __init__(self, cap, over=None, copy=None):
        self.master, self.slave = os.openpty()
        attributes = termios.tcgetattr(self.slave)
        # No output processing: "\n" arrives as "\n", not the "\r\n" a terminal shows.
        attributes[1] &= ~termios.OPOST
        termios.tcsetattr(self.slave, termios.TCSANOW, attributes)
        self.path = os.ttyname(self.slave)
        self.cap, self.over = cap, over
        self.pending = bytearray()  # read, not yet taken
        self.kept = 0  # bytes of the program's taken so far
        self.seen = 0  # bytes of the program's read so far
        self.writes = None  # the program's count of write calls at the last take
        self.changed = threading.Condition()
        # What the program writes is copied to a file too, as it arrives, so that it outlives a gdb that dies.
        self.copy, self.carry = copy, b""
        # Drained all the time, so that a program writing more than the
        # terminal holds between two stops never waits for the recorder.
        self.reader = threads.start(self.drain)

    def drain(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            with self.changed:
                if not chunk:
                    if self.copy is not None and self.carry:
                        os.write(self.copy, self.carry)  # no mark after all
                    self.pending += MARK  # closed: whoever waits has all there is
                    self.changed.notify_all()
                    return
                self.pending += chunk
                self.keep(chunk)
                self.seen += len(chunk) - chunk.count(MARK) * len(MARK)
                if self.over is not None and self.seen > self.cap:
                    self.over()
                    self.over = None
                self.changed.notify_all()

    def keep(self, chunk):
        """The program's bytes, without the marks, into the copy's file; a mark cut in two waits for its end."""
        if self.copy is None:
            return
        data = (self.carry + chunk).replace(MARK, b"")
        cut = next((n for n in range(len(MARK) - 1, 0, -1) if data.endswith(MARK[:n])), 0)
        data, self.carry = (data[:-cut], data[-cut:]) if cut else (data, b"")
        os.write(self.copy, data)

    def take(self, writes=None):
        """What the program wrote since the last take, up to the cap; the program must be stopped or gone.
        WRITES, the count of write calls it has made, where known, spares the round trip when it is unchanged."""
        if writes is not None and writes == self.writes:
            return b""
        self.writes = writes
        os.write(self.slave, MARK)
        with self.changed:
            # Not a limit of the run: the mark arrives within microseconds, and
            # only a recorder that lost its reader would wait this long.
            self.changed.wait_for(lambda: MARK in self.pending, timeout=60)
            at = self.pending.find(MARK)
            data = bytes(self.pending[:at] if at >= 0 else self.pending)
            del self.pending[:at + len(MARK) if at >= 0 else len(self.pending)]
        data = data[:max(0, self.cap + 1 - self.kept)]  # one byte past the cap says it was passed
        self.kept += len(data)
        return data

    def close(self):
        os.close(self.slave)
        self.reader.join(timeout=5)
        os.close(self.master)


class Writes:
    """How many write calls a process has made (to any file): while the count is unchanged, it wrote nothing.
    Its /proc file is kept open and read again from the start, which gives the count now."""

    def __init__(self):
        self.pid, self.fd = None, None

    def __call__(self, pid):
        try:
            if pid != self.pid:
                self.close()
                self.fd, self.pid = os.open("/proc/%d/io" % pid, os.O_RDONLY), pid
            said = os.pread(self.fd, 4096, 0)
            at = said.find(b"\nsyscw:")
            if at >= 0:
                return int(said[at + 7:said.index(b"\n", at + 1)])
        except (OSError, ValueError):
            self.close()
        return None

    def close(self):
        if self.fd is not None:
            os.close(self.fd)
        self.pid, self.fd = None, None
