"""The project built afresh for each compiler in a scratch directory, and what each compile and link said."""

import glob
import os
import re
import shutil
import subprocess
import sys

from .failure import COMMAND, Failure

CAPTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "capture.py")


def run(command, cwd, **environment):
    """Runs COMMAND in the C locale, where compilers quote with plain
    apostrophes; returns its status and its standard output and error,
    merged. An ENVIRONMENT value of None unsets the variable."""
    env = dict(os.environ, LC_ALL="C")
    for name, value in environment.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    result = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return result.returncode, result.stdout.decode("utf-8", "surrogateescape")


def unknown_target(output):
    """The target a build's OUTPUT says it does not know, or None."""
    match = re.search(r"unknown target '([^']*)'", output)
    return match.group(1) if match else None


def target_words(directory, path, target):
    """What the compiler and the linker said of TARGET, whose directory in
    the build DIRECTORY is PATH, in that order, and the last status that was
    not 0 (or 0); fails where it built without a link the capture saw."""
    objects = glob.escape(f"{directory}/{path}/CMakeFiles/{target}.dir")
    logs = sorted(glob.glob(os.path.join(objects, "**", "*.log"), recursive=True))
    link = f"{directory}/{path}/{target}.log"
    if os.path.exists(link):
        logs.append(link)
    status = 0
    said = []
    for log in logs:
        with open(log, encoding="utf-8", errors="surrogateescape", newline="") as file:
            said.append(file.read())
        with open(log[: -len(".log")] + ".status") as file:
            code = int(file.read())
        if code != 0:
            status = code
    if not os.path.exists(link) and status == 0:
        raise Failure(f"{target} built, but without a link of it that the generator saw "
                      f"(expected {link})",
                      "give the build the capture as its linker launcher, as Builds.directory in "
                      "docs/generator/build.py does")
    return status, "".join(said)


class Builds:
    """The scratch builds under WORK, one for each compiler (libc++: clang++
    with libc++), configured once
    and each building every target wanted of it at once; with TESTING, the
    snippets, registered with the tests, are built too."""

    def __init__(self, project, work, testing):
        self.project = project
        self.work = os.path.abspath(work)
        self.testing = testing
        self.configured = set()
        self.wanted = {}
        self.built = {}

    def want(self, compiler, *targets):
        """Asks for TARGETS to be built by COMPILER, with the first build of it."""
        self.wanted.setdefault(compiler, []).extend(targets)

    def directory(self, compiler):
        """The scratch build of COMPILER, configured on the first call.
        As a learner's build: C++17, the project's warnings left warnings,
        without the flags a user's environment may give every build, and
        without CI, which makes warnings errors; without the explorer's and
        the docs' own tests, which would only slow its configuring."""
        directory = os.path.join(self.work, compiler)
        if compiler in self.configured:
            return directory
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(self.work, exist_ok=True)
        # Isolated and without site, Python starts in a quarter of the time,
        # and the capture runs once for each compile and link.
        launcher = f'"{sys.executable}" -I -S "{CAPTURE}" --'
        initial = f"{directory}-capture.cmake"
        with open(initial, "w") as file:
            file.write(f'set(CMAKE_CXX_COMPILER_LAUNCHER {launcher} CACHE STRING "")\n'
                       f'set(CMAKE_CXX_LINKER_LAUNCHER {launcher} CACHE STRING "")\n')
        cmake = self.project.cmake
        # libc++ is clang++ with LLVM's C++ library, as the libcxx preset builds.
        chosen = (f"-DCMAKE_TOOLCHAIN_FILE={self.project.path('cmake/clang-libcxx.cmake')}" if compiler == "libc++"
                  else f"-DCMAKE_CXX_COMPILER={compiler}")
        status, output = run([cmake, "-C", initial, "-S", self.project.root, "-B", directory, "-G", "Ninja",
                              chosen, "-DCMAKE_BUILD_TYPE=Debug",
                              "-DDEMO_WARNINGS_AS_ERRORS=OFF", "-DDEMO_EXPLORER_TESTS=OFF", "-DDEMO_DOCS_TESTS=OFF",
                              f"-DBUILD_TESTING={'ON' if self.testing else 'OFF'}"],
                             self.project.root, CXXFLAGS=None, LDFLAGS=None, CI=None)
        if status != 0:
            raise Failure(f"configuring the project with {compiler} in {directory} failed:\n{output}",
                          f"mend the build as its messages above say, then run {COMMAND}")
        self.configured.add(compiler)
        return directory

    def build(self, compiler, target, path, shown_by):
        """Builds TARGET, whose directory in the build is PATH, with COMPILER
        (with all the targets wanted of it, on the first call); returns its
        status, what the compiler and the linker said, and the program's path.
        SHOWN_BY is the page that shows it, for a failure."""
        directory = self.directory(compiler)
        wanted = self.wanted.setdefault(compiler, [])
        if target not in wanted:
            wanted.append(target)
        built = self.built.setdefault(compiler, [])
        todo = list(dict.fromkeys(name for name in wanted if name not in built))
        if todo:
            _, output = run([self.project.cmake, "--build", directory, "--target", *todo, "--", "-k", "0"],
                            self.project.root)
            unknown = unknown_target(output)
            if unknown:
                raise Failure(f"The project builds no target {unknown} with {compiler}; "
                              f"{shown_by} shows it, and docs/snippets/CMakeLists.txt must register it",
                              f"register it in docs/snippets/CMakeLists.txt, then run {COMMAND}")
            built.extend(todo)
        status, said = target_words(directory, path, target)
        return status, said, os.path.join(directory, path, target)
