"""Run in front of each compile and link of a scratch build: keeps what it said and its status beside its output."""

# python3 capture.py -- COMMAND...: runs COMMAND and writes what it said to
# OUTPUT.log and its status to OUTPUT.status, OUTPUT being its -o, so that a
# build of many targets at once still tells each target's words. It runs
# once for each compile and link, so it imports nothing beyond os and sys,
# where subprocess alone would double the time Python takes to start.
import os
import sys


def main(argv):
    command = argv[argv.index("--") + 1 :]
    output = command[command.index("-o") + 1]
    reader, writer = os.pipe()
    process = os.posix_spawnp(command[0], command, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, writer, 1), (os.POSIX_SPAWN_DUP2, writer, 2),
                                            (os.POSIX_SPAWN_CLOSE, reader)])
    os.close(writer)
    said = b""
    while chunk := os.read(reader, 65536):
        said += chunk
    status = os.waitstatus_to_exitcode(os.waitpid(process, 0)[1])
    with open(output + ".log", "wb") as log:
        log.write(said)
    with open(output + ".status", "w") as file:
        file.write(str(status))
    sys.stderr.buffer.write(said)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
