"""Threads started inside gdb, each blind to the signals gdb waits for itself."""
import signal
import threading

# The signals gdb's own worker threads block. A thread of ours that left them
# open could take the SIGCHLD that gdb's main thread waits for in sigsuspend,
# and the recording would hang there. gdb 14 has gdb.block_signals for this;
# gdb 13 has not.
GDB_SIGNALS = {signal.SIGINT, signal.SIGALRM, signal.SIGTERM, signal.SIGCHLD, signal.SIGWINCH}


def start(target):
    """Starts target in a daemon thread that inherits a mask blocking gdb's signals."""
    thread = threading.Thread(target=target, daemon=True)
    old = signal.pthread_sigmask(signal.SIG_BLOCK, GDB_SIGNALS)
    try:
        thread.start()
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, old)
    return thread
