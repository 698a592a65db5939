"""Which exported names the installed headers declare.

A symbol's entity is read from its demangled form: the qualified name of a function (without its
return type, template arguments, ABI tags and parameters) or of a variable. The check then asks the
compiler itself: one translation unit includes the umbrella header zintu.h (which includes every
installed header, the C headers among them) and holds, per name, `using ::qualified::name;` in a
namespace of its own. A using-declaration compiles only where qualified lookup finds the name in
that namespace, so a declaration that a macro writes (`zintu_##p##swap_get_kernel`) counts, and one
in the wrong namespace, in a private header, or only in a comment does not.
"""
import os
import re
import subprocess
import tempfile

# Prefixes that the demangler puts before the entity a special symbol belongs to.
SPECIAL = ("vtable for ", "VTT for ", "typeinfo for ", "typeinfo name for ", "guard variable for ",
           "non-virtual thunk to ", "virtual thunk to ", "covariant return thunk to ",
           "TLS init function for ", "TLS wrapper function for ", "transaction clone for ")

_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def _skip_balanced(text, i):
    """Index past the bracket group (<...>, (...) or [...]) that starts at text[i]; brackets of
    the other kinds may nest inside."""
    closing = {"<": ">", "(": ")", "[": "]"}
    stack = []
    while i < len(text):
        c = text[i]
        if c in closing:
            stack.append(closing[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return i + 1
        i += 1
    raise ValueError(f"unbalanced brackets in {text!r}")


def _qualified_id(text, i):
    """(end, components) of the qualified id that starts at text[i], or None for one that this
    reader does not know (an operator, a destructor). Template arguments and ABI tags are read past
    and left out of the components."""
    components = []
    while True:
        m = _IDENT.match(text, i)
        if not m or m.group(0) == "operator":
            return None
        components.append(m.group(0))
        i = m.end()
        while True:
            if text.startswith("<", i):
                i = _skip_balanced(text, i)
            elif text.startswith("[abi:", i):
                i = text.index("]", i) + 1
            else:
                break
        if not text.startswith("::", i):
            return i, components
        i += 2


def entity_name(pretty):
    """The qualified name (components joined by ::) of the entity of a demangled symbol, or None
    when it cannot be read."""
    text = pretty.strip()
    for prefix in SPECIAL:
        if text.startswith(prefix):
            return entity_name(text[len(prefix):])
    i = 0
    first_variable = None
    while i < len(text):
        c = text[i]
        if c == "<":
            i = _skip_balanced(text, i)
            continue
        if c == "_" or c.isalpha():
            start = i
            found = _qualified_id(text, i)
            if found is None:
                return None
            end, components = found
            if end < len(text) and text[end] == "(":
                return "::".join(components)
            if first_variable is None and start == 0 and end == len(text):
                first_variable = "::".join(components)
            i = end
            continue
        i += 1
    return first_variable


def undeclared(cxx, include_dir, names, work_dir=None):
    """The names (qualified, as entity_name gives them) that the installed headers do not declare,
    and the compiler's complaints that concern none of the names (a header that does not compile,
    or a compiler that let an undeclared name pass)."""
    # A name that no header declares: the compiler must report it, or the check proves nothing.
    canary = "zintu_export_check_undeclared_name"
    names = sorted(set(names) | {canary})
    lines = ['#include "zintu.h"']
    line_of = {}
    for k, name in enumerate(names):
        line_of[len(lines) + 1] = name
        lines.append(f"namespace zintu_export_check_{k} {{ using ::{name}; }}")
    with tempfile.TemporaryDirectory(dir=work_dir) as tmp:
        unit = os.path.join(tmp, "declared_names.cpp")
        with open(unit, "w") as f:
            f.write("\n".join(lines) + "\n")
        run = subprocess.run([cxx, "-std=c++20", "-fsyntax-only", "-fmax-errors=0", "-w",
                              "-I", include_dir, "-x", "c++", unit],
                             capture_output=True, text=True)
    missing, other = set(), []
    for message in run.stderr.splitlines():
        m = re.match(r"^(.*?):(\d+):\d+: error: (.*)$", message)
        if not m:
            continue
        where, line, what = m.group(1), int(m.group(2)), m.group(3)
        if os.path.basename(where) == "declared_names.cpp" and line in line_of:
            # A member of a class that the headers declare is declared, though a using-declaration
            # at namespace scope may not name it.
            if "using-declaration for member at non-class scope" in what:
                continue
            missing.add(line_of[line])
        else:
            other.append(message)
    if canary in missing:
        missing.remove(canary)
    else:
        other.append(f"{cxx} did not report the undeclared {canary}: {run.stderr.strip()}")
    return sorted(missing), other
