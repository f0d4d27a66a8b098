"""Run in front of each compile and link of a scratch build: keeps what it said and its status beside its output."""

# python3 capture.py -- COMMAND...: runs COMMAND and writes what it said to
# OUTPUT.log and its status to OUTPUT.status, OUTPUT being its -o, so that a
# build of many targets at once still tells each target's words.
import subprocess
import sys


def main(argv):
    command = argv[argv.index("--") + 1 :]
    output = command[command.index("-o") + 1]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    with open(output + ".log", "wb") as log:
        log.write(result.stdout)
    with open(output + ".status", "w") as status:
        status.write(str(result.returncode))
    sys.stderr.buffer.write(result.stdout)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
