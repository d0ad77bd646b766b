#!/usr/bin/env python3
"""Every command README.md gives is there: the scripts it runs (and the
arguments it gives them, as their usage lines name them), the programs and
build trees it names (targets of the build, the install and removal scripts
the build writes), the pages and pictures it links, and, in its credits, the
Debian packages (installed by scripts/deps.sh) and the commands they bring.

Usage: check_readme.py SOURCE_ROOT BUILD_FOLDER. Prints each fault and exits
with 1 when there is one."""
import os
import re
import shlex
import shutil
import subprocess
import sys

PROGRAM = re.compile(r'^(pellor|selvo)-[a-z-]+$')
ENVIRONMENT = re.compile(r'^[A-Z_]+=\S*$')


def sections(text):
    """(heading, body) of each "## " section; the text before the first is ''."""
    parts = re.split(r'^## (.*)$', text, flags=re.M)
    yield '', parts[0]
    for k in range(1, len(parts), 2):
        yield parts[k].strip(), parts[k + 1]


def code_blocks(text):
    return re.findall(r'^```[a-z]*\n(.*?)^```', text, flags=re.M | re.S)


def spans(text):
    """The inline code spans outside the code blocks."""
    outside = re.sub(r'^```.*?^```', '', text, flags=re.M | re.S)
    return re.findall(r'`([^`\n]+)`', outside)


def build_targets(build):
    """The targets of the build tree (Ninja's list, or the help target's)."""
    if os.path.isfile(os.path.join(build, 'build.ninja')):
        out = subprocess.run(['ninja', '-C', build, '-t', 'targets', 'all'], capture_output=True, text=True).stdout
        return {line.split(':', 1)[0] for line in out.splitlines() if ':' in line}
    out = subprocess.run(['cmake', '--build', build, '--target', 'help'], capture_output=True, text=True).stdout
    return {m.group(1) for m in re.finditer(r'^\.\.\. (\S+)', out, flags=re.M)}


def usage_words(script):
    """The arguments and options a script's usage comment offers: each
    bracketed word, or each of a bracketed choice ("[card-games|casino]")."""
    with open(script) as f:
        for line in f:
            if line.startswith('#') and 'Usage:' in line:
                words = set()
                for group in re.findall(r'\[([^\]]+)\]', line):
                    choices = group.split('|')
                    if all(len(choice.split()) == 1 for choice in choices):
                        words.update(choice.strip() for choice in choices)
                return words
    return set()


def build_tree_of(script):
    """The build folder a script builds in (its "build=" line)."""
    with open(script) as f:
        found = re.search(r'^build=(\S+)$', f.read(), flags=re.M)
    return found.group(1) if found else None


def deps_packages(source):
    with open(os.path.join(source, 'scripts', 'deps.sh')) as f:
        text = f.read()
    wanted = re.search(r'wanted=\((.*?)\)', text, flags=re.S)
    return set(wanted.group(1).split()) if wanted else set()


class Check:
    def __init__(self, source, build):
        self.source, self.build = source, build
        self.faults = []
        self.targets = build_targets(build)
        self.release_tree = build_tree_of(os.path.join(source, 'play.sh'))

    def fault(self, text):
        self.faults.append(text)

    def script(self, words, where):
        """./script [arguments]: the script is there and runs, each argument
        is one its usage line names (or a -D option of the build)."""
        path = os.path.join(self.source, words[0])
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            self.fault('%s: %s is not a script of the tree that can be run' % (where, words[0]))
            return
        known = usage_words(path)
        for word in words[1:]:
            if word not in known and not word.startswith('-D'):
                self.fault('%s: %s takes no argument "%s" (its usage: %s)' % (where, words[0], word, sorted(known)))

    def command(self, line, where):
        words = shlex.split(line, comments=True)
        while words and ENVIRONMENT.match(words[0]):
            words = words[1:]
        if not words:
            return
        if words[0].startswith('./'):
            self.script(words, where)
        elif words[0] == 'cmake' and len(words) >= 3 and words[1] == '--install':
            self.tree(words[2], 'cmake_install.cmake', where)
        elif words[0] == 'cmake' and len(words) >= 3 and words[1] == '-P':
            folder, name = os.path.split(words[2])
            self.tree(folder, name, where)
        else:
            self.fault('%s: "%s" is no command this check knows' % (where, line.strip()))

    def tree(self, folder, name, where):
        """A build tree the README names is the one ./play.sh builds, and
        the build writes the file named there."""
        if folder != self.release_tree:
            self.fault('%s: %s is not the tree ./play.sh builds (%s)' % (where, folder, self.release_tree))
        if not os.path.isfile(os.path.join(self.build, name)):
            self.fault('%s: the build writes no %s' % (where, name))

    def link(self, target, where):
        path = target.split('#', 1)[0]
        if path and not re.match(r'^[a-z]+:', path) and not os.path.exists(os.path.join(self.source, path)):
            self.fault('%s: the link %s leads nowhere' % (where, target))

    def program(self, name, where):
        """A program the README names is built, with the target ./play.sh
        builds it by."""
        for target in (name, name + '_with_data'):
            if target not in self.targets:
                self.fault('%s: the build has no target %s' % (where, target))

    def credit(self, name, packages, where):
        if name in packages or shutil.which(name) or os.path.exists(os.path.join(self.source, name)):
            return
        self.fault('%s: %s is neither a package scripts/deps.sh installs, a command on the path, nor a '
                   'file of the tree' % (where, name))

    def readme(self):
        with open(os.path.join(self.source, 'README.md')) as f:
            text = f.read()
        packages = deps_packages(self.source)
        for heading, body in sections(text):
            where = 'README, "%s"' % (heading or 'the top')
            for block in code_blocks(body):
                for line in block.splitlines():
                    self.command(line, where)
            for target in re.findall(r'\]\(([^)\s]+)\)', body):
                self.link(target, where)
            for span in spans(body):
                if span.startswith('./') or ENVIRONMENT.match(span.split()[0]):
                    self.command(span, where)
                elif PROGRAM.match(span):
                    self.program(span, where)
                elif heading == 'Credits':
                    self.credit(span, packages, where)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: check_readme.py SOURCE_ROOT BUILD_FOLDER')
    check = Check(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    check.readme()
    for fault in check.faults:
        print(fault)
    if check.faults:
        sys.exit(1)
    print('every command, program, link and credit of README.md is there')


if __name__ == '__main__':
    main()
