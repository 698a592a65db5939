#!/usr/bin/env python3
"""Generator of the atomic tiny-GEMM kernels, their shape catalogue and their dispatch.

One model serves every kernel: an element type (s, d, c, z) and a case, the operations on A and
on B, decide the admission budgets, the register plan, the walk of the operands and the schedule.
Nothing here is written per case: the transposition of A and of B are parameters of the model, and
for the complex types so are the conjugations, which live only in the signs of the products.

Outputs, written into --out-dir:
  atomic_kernels_<t>.S   every kernel of element type t, cases NN, NT, TN, TT (and CN, CT, NC, TC,
                         CC for the complex types), each case ordered by m, then n, then k; every
                         kernel 32-byte aligned, gaps filled by NOPs
  atomic_dispatch.cpp    zintu::atomic_tables_<t> for the emitted element types: a table of the
                         case per pair of codes, a table of the largest k per (case, m, n) and a
                         table of the kernels, for the lookup in gemm_atomic.h
  atomic_catalogue.inc   one ZINTU_ATOMIC_KERNEL(t, T, case, m, n, k) line per kernel, in layout
                         order, for programs that want to enumerate the catalogue
"""
import argparse
import functools
import os
import sys


def ceil_div(a, b):
    return -(-a // b)


# Element types: C++ type, bytes of one element, scalar lanes per 128-bit vector, complex values
# per vector (0: real), the shift that turns a leading dimension into bytes.
ELEMENTS = {
    's': dict(ctype='float', size=4, lanes=4, per_vector=0, shift=2),
    'd': dict(ctype='double', size=8, lanes=2, per_vector=0, shift=3),
    'c': dict(ctype='std::complex<float>', size=8, lanes=4, per_vector=2, shift=3),
    'z': dict(ctype='std::complex<double>', size=16, lanes=2, per_vector=1, shift=4),
}
REAL_CASES = ['NN', 'NT', 'TN', 'TT']
COMPLEX_CASES = ['NN', 'NT', 'TN', 'TT', 'CN', 'CT', 'NC', 'TC', 'CC']
# Element types whose kernels this generator emits.
EMITTED = ['s', 'd', 'c', 'z']


def cases_of(t):
    return COMPLEX_CASES if ELEMENTS[t]['per_vector'] else REAL_CASES


# ---------------------------------------------------------------------------------------------
# Admission: the three budgets (vector registers of the product stage, accumulators beside the C
# values of the update stage, stream pointers).
# ---------------------------------------------------------------------------------------------
def admitted(t, case, m, n, k):
    if m < 1 or n < 1 or k < 1:
        return False
    e = ELEMENTS[t]
    opa, opb = case[0], case[1]
    streams = (k if opa == 'N' else m) + (n if opb == 'N' else k)
    if streams > 25:
        return False
    # A complex kernel counts real and imaginary parts apart and holds four factor registers.
    complex_type = e['per_vector'] != 0
    width = e['per_vector'] if complex_type else e['lanes']
    parts, factors = (2, 4) if complex_type else (1, 2)
    u = ceil_div(m, width)
    a = parts * k * u
    b = n * ceil_div(k, width) if opb == 'N' else k * ceil_div(n, width)
    c = parts * n * u
    return factors + a + b + c <= 31 and factors + 2 * c <= 32


@functools.lru_cache(maxsize=None)
def catalogue(t, case):
    """The shapes of one case, in layout order (m, then n, then k). The admitted set is closed
    downwards in m, n and k, so each range ends at the first size that fails."""
    shapes = []
    m = 1
    while admitted(t, case, m, 1, 1):
        n = 1
        while admitted(t, case, m, n, 1):
            k = 1
            while admitted(t, case, m, n, k):
                shapes.append((m, n, k))
                k += 1
            n += 1
        m += 1
    return shapes


def kernel_name(t, case, m, n, k):
    return 'kernel_%sgemm_%d_%d_%d_%s' % (t, m, n, k, case)


# ---------------------------------------------------------------------------------------------
# Register plan of a real kernel.
# ---------------------------------------------------------------------------------------------
class RealPlan:
    def __init__(self, t, case, m, n, k):
        e = ELEMENTS[t]
        self.t, self.case, self.m, self.n, self.k = t, case, m, n, k
        self.name = kernel_name(t, case, m, n, k)
        self.opa, self.opb = case[0], case[1]
        self.L = L = e['lanes']
        self.size = e['size']
        self.shift = e['shift']
        self.nr = nr = ceil_div(m, L)                # row chunks of a column of op(A) and of C
        self.w = m - (nr - 1) * L                    # rows in the last row chunk
        # Streams (lines) of A and B, in the order their pointers are handed out.
        self.a_lines = k if self.opa == 'N' else m
        self.b_lines = n if self.opb == 'N' else k
        # B chunks per line: a line of B runs along k when B is used as stored, along n otherwise.
        self.b_len = k if self.opb == 'N' else n
        self.bc = ceil_div(self.b_len, L)
        self.a_count = k * nr
        self.b_count = self.b_lines * self.bc
        self.acc_count = n * nr
        base_b = 2 + self.a_count
        base_acc = base_b + self.b_count
        self.base_b, self.base_acc = base_b, base_acc
        acc_regs = set(base_acc + i for i in range(self.acc_count))
        self.c_pool = [v for v in range(2, 32) if v not in acc_regs]
        # General registers: stream pointers from x6 upward; the C step reuses the first n.
        self.pointers = max(self.a_lines + self.b_lines, n)
        top_x = 5 + self.pointers
        self.saved_x = list(range(19, top_x + 1))
        top_v = 1 + max(self.a_count + self.b_count + self.acc_count, 2 * self.acc_count)
        self.saved_d = list(range(8, min(top_v, 15) + 1))

    def areg(self, p, r):
        return 2 + p * self.nr + r

    def breg(self, line, q):
        return self.base_b + line * self.bc + q

    def acc(self, j, r):
        return self.base_acc + j * self.nr + r

    def creg(self, j, r):
        return self.c_pool[j * self.nr + r]

    def b_operand(self, p, j):
        """Register and lane of op(B)(p, j)."""
        if self.opb == 'N':
            return self.breg(j, p // self.L), p % self.L
        return self.breg(p, j // self.L), j % self.L

    @staticmethod
    def ptr(q):
        return 'x%d' % (6 + q)


def save_slots(plan):
    """(instruction, registers, offset) of each save, and the frame size."""
    slots = []
    off = 0
    for prefix, regs in (('x', plan.saved_x), ('d', plan.saved_d)):
        names = ['%s%d' % (prefix, r) for r in regs]
        if len(names) % 2:
            slots.append(('str', names[:1], off))
            off += 8
            names = names[1:]
        for i in range(0, len(names), 2):
            slots.append(('stp', names[i:i + 2], off))
            off += 16
    return slots, (off + 15) // 16 * 16


class Emitter:
    def __init__(self):
        self.lines = []

    def op(self, text):
        self.lines.append('\t' + text)

    def label(self, text):
        self.lines.append(text + ':')


def emit_entry(out, P, slots, frame):
    """Symbol, save area, byte strides and the stream pointers of A, then of B."""
    name = P.name
    out.lines.append('\t.p2align 5')
    out.lines.append('\t.globl %s' % name)
    out.lines.append('\t.hidden %s' % name)  # the library exports its interface, not its kernels
    out.lines.append('\t.type %s, %%function' % name)
    out.label(name)
    if frame:
        out.op('sub sp, sp, #%d' % frame)
        for ins, regs, off in slots:
            out.op('%s %s, [sp, #%d]' % (ins, ', '.join(regs), off))
    for r in ('x1', 'x3', 'x5'):
        out.op('lsl %s, %s, #%d' % (r, r, P.shift))
    for q in range(P.a_lines):
        out.op('mov %s, x0' % P.ptr(q) if q == 0 else 'add %s, %s, x1' % (P.ptr(q), P.ptr(q - 1)))
    for q in range(P.b_lines):
        g = P.a_lines + q
        out.op('mov %s, x2' % P.ptr(g) if q == 0 else 'add %s, %s, x3' % (P.ptr(g), P.ptr(g - 1)))


def emit_c_pointers(out, P):
    """The column pointers of C, in the registers of the first stream pointers."""
    for j in range(P.n):
        out.op('mov x6, x4' if j == 0 else 'add %s, %s, x5' % (P.ptr(j), P.ptr(j - 1)))


def emit_exit(out, P, slots, frame):
    out.label(P.name + '_restore')
    if frame:
        for ins, regs, off in slots:
            out.op('%s %s, [sp, #%d]' % ('ldr' if ins == 'str' else 'ldp', ', '.join(regs), off))
        out.op('add sp, sp, #%d' % frame)
    out.op('ret')
    out.lines.append('\t.size %s, .-%s' % (P.name, P.name))


def emit_real_kernel(out, plan):
    P = plan
    L, size = P.L, P.size
    arr = '4s' if L == 4 else '2d'
    lane = 's' if L == 4 else 'd'  # also the scalar register prefix
    name = P.name

    def plain(kind, vreg, ptr, width):
        """A plain-form chunk of `width` elements: load or store (kind 'ldr' / 'str')."""
        if width == L:
            out.op('%s q%d, [%s], #16' % (kind, vreg, ptr))
        elif L == 4 and width == 1:
            out.op('%s s%d, [%s], #4' % (kind, vreg, ptr))
        elif L == 4 and width == 3:
            out.op('%s d%d, [%s], #8' % (kind, vreg, ptr))
            out.op('%s {v%d.s}[2], [%s]' % ('ld1' if kind == 'ldr' else 'st1', vreg, ptr))
        else:  # two floats, or one double
            out.op('%s d%d, [%s], #8' % (kind, vreg, ptr))

    slots, frame = save_slots(P)
    # Entry: frame and saves, byte strides, stream pointers, cleared accumulators.
    emit_entry(out, P, slots, frame)
    for j in range(P.n):
        for r in range(P.nr):
            out.op('dup v%d.2d, xzr' % P.acc(j, r))
    out.label(name + '_check_alpha')
    out.op('fcmp %s0, #0.0' % lane)
    out.op('b.eq %s_check_beta' % name)
    out.label(name + '_multiply_axb')
    # Loads of op(A).
    if P.opa == 'N':
        for p in range(P.k):
            for r in range(P.nr):
                plain('ldr', P.areg(p, r), P.ptr(p), L if r < P.nr - 1 else P.w)
    else:
        for r in range(P.nr):
            width = L if r < P.nr - 1 else P.w
            for p in range(P.k):
                for l in range(width):
                    out.op('ld1 {v%d.%s}[%d], [%s], #%d' % (P.areg(p, r), lane, l, P.ptr(r * L + l), size))
    # Loads of op(B): lane form along k when B is used as stored, plain form along n otherwise.
    for line in range(P.b_lines):
        ptr = P.ptr(P.a_lines + line)
        for q in range(P.bc):
            width = L if q < P.bc - 1 else P.b_len - (P.bc - 1) * L
            if P.opb == 'T':
                plain('ldr', P.breg(line, q), ptr, width)
            elif width == L:
                out.op('ldr q%d, [%s], #16' % (P.breg(line, q), ptr))
            else:
                for l in range(width):
                    out.op('ld1 {v%d.%s}[%d], [%s], #%d' % (P.breg(line, q), lane, l, ptr, size))
    # Products: p, then row chunk, then column.
    for p in range(P.k):
        for r in range(P.nr):
            for j in range(P.n):
                breg, bl = P.b_operand(p, j)
                out.op('fmla v%d.%s, v%d.%s, v%d.%s[%d]' % (P.acc(j, r), arr, P.areg(p, r), arr, breg, lane, bl))
    for r in range(P.nr):
        for j in range(P.n):
            out.op('fmul v%d.%s, v%d.%s, v0.%s[0]' % (P.acc(j, r), arr, P.acc(j, r), arr, lane))
    out.label(name + '_check_beta')
    out.op('fcmp %s1, #0.0' % lane)
    out.op('b.eq %s_store_c' % name)

    out.label(name + '_multiply_c')
    emit_c_pointers(out, P)
    for r in range(P.nr):
        for j in range(P.n):
            plain('ldr', P.creg(j, r), P.ptr(j), L if r < P.nr - 1 else P.w)
    for r in range(P.nr):
        for j in range(P.n):
            out.op('fmla v%d.%s, v%d.%s, v1.%s[0]' % (P.acc(j, r), arr, P.creg(j, r), arr, lane))
    out.label(name + '_store_c')
    emit_c_pointers(out, P)
    for r in range(P.nr):
        for j in range(P.n):
            plain('str', P.acc(j, r), P.ptr(j), L if r < P.nr - 1 else P.w)
    emit_exit(out, P, slots, frame)


# ---------------------------------------------------------------------------------------------
# Register plan of a complex kernel. A column of op(A), of the accumulators, of the results and
# of C is held de-interleaved: row vectors of L rows, each a pair of consecutive registers (real
# parts, imaginary parts), so that the de-interleaving loads and interleaving stores reach them.
# B stays interleaved as stored, E elements per register, each part taken by element.
#   v0-v3        Re alpha, Im alpha, Re beta, Im beta (as they arrive)
#   A pairs      2*R*k registers from v4, pair of (p, t) at 4 + 2*(p*R + t)
#   accumulators 2*R*n registers after A, pair of (t, j); later the C pairs of the update
#   B            the lines of B after the accumulators
#   results      pairs taken from the registers of A and then those after the accumulators
# Every kernel saves d8-d15, and the callee-saved general registers that its pointers take.
# ---------------------------------------------------------------------------------------------
class ComplexPlan:
    def __init__(self, t, case, m, n, k):
        e = ELEMENTS[t]
        self.t, self.case, self.m, self.n, self.k = t, case, m, n, k
        self.name = kernel_name(t, case, m, n, k)
        self.opa, self.opb = case[0], case[1]
        self.L = L = e['lanes']                     # rows per row vector
        self.E = e['per_vector']                    # elements of B per register
        self.size = e['size']
        self.shift = e['shift']
        self.R = R = ceil_div(m, L)
        self.w = m - (R - 1) * L                    # rows in the last row vector
        # Conjugation as sign factors; the four steps of one (p, t, j) then take the signs
        # +1, sB (pass 1) and -sA*sB, sA (pass 2).
        sa = -1 if self.opa == 'C' else 1
        sb = -1 if self.opb == 'C' else 1
        self.signs = ((1, sb), (-sa * sb, sa))
        self.a_lines = k if self.opa == 'N' else m  # columns of A, or rows of op(A)
        self.b_lines = n if self.opb == 'N' else k  # columns of B, or steps of op(B)
        self.b_len = k if self.opb == 'N' else n
        self.bc = ceil_div(self.b_len, self.E)
        self.base_acc = 4 + 2 * R * k
        self.base_b = self.base_acc + 2 * R * n
        top = self.base_b + self.b_lines * self.bc
        assert top <= 32, self.name
        pool = list(range(4, self.base_acc, 2)) + list(range(self.base_b, 31, 2))
        self.result_pairs = pool[:R * n]
        assert len(self.result_pairs) == R * n, self.name
        self.pointers = max(self.a_lines + self.b_lines, n)
        self.saved_x = list(range(19, 5 + self.pointers + 1))
        self.saved_d = list(range(8, 16))

    def rows(self, t):
        return self.L if t < self.R - 1 else self.w

    def areg(self, p, t):
        return 4 + 2 * (p * self.R + t)

    def acc(self, t, j):
        return self.base_acc + 2 * (t * self.n + j)

    def res(self, t, j):
        return self.result_pairs[t * self.n + j]

    def breg(self, line, q):
        return self.base_b + line * self.bc + q

    def b_operand(self, p, j):
        """Register and lane of the real part of op(B)(p, j); the imaginary part is the next lane."""
        line, x = (j, p) if self.opb == 'N' else (p, j)
        return self.breg(line, x // self.E), 2 * (x % self.E)

    @staticmethod
    def ptr(q):
        return 'x%d' % (6 + q)


def emit_complex_kernel(out, plan):
    P = plan
    L, size = P.L, P.size
    arr = '4s' if L == 4 else '2d'
    half = '2s'
    lane = 's' if L == 4 else 'd'
    name = P.name

    def pair(v, form):
        return '{v%d.%s, v%d.%s}' % (v, form, (v + 1) % 32, form)

    def row_access(kind, v, ptr, rows):
        """De-interleaving load ('ld2') or interleaving store ('st2') of `rows` consecutive
        elements to or from the pair at v: whole row vector, two elements (which clears lanes 2
        and 3 of a load), single lanes for the rest."""
        if rows == L:
            out.op('%s %s, [%s], #%d' % (kind, pair(v, arr), ptr, L * size))
            return
        first = 0
        if rows >= 2:
            out.op('%s %s, [%s], #%d' % (kind, pair(v, half), ptr, 2 * size))
            first = 2
        for l in range(first, rows):
            out.op('%s %s[%d], [%s], #%d' % (kind, pair(v, lane), l, ptr, size))

    slots, frame = save_slots(P)
    emit_entry(out, P, slots, frame)
    # Alpha test: zero when both parts compare equal to zero, the real part first.
    out.op('fcmp %s0, #0.0' % lane)
    out.op('b.ne %s_multiply_axb' % name)
    out.op('fcmp %s1, #0.0' % lane)
    out.op('b.eq %s_skip_axb' % name)
    out.label(name + '_multiply_axb')
    for t in range(P.R):
        for j in range(P.n):
            out.op('movi v%d.2d, #0' % P.acc(t, j))
            out.op('movi v%d.2d, #0' % (P.acc(t, j) + 1))
    # Loads of op(A): by whole row vectors down a column of A, or lane by lane along its rows.
    for p in range(P.k):
        for t in range(P.R):
            if P.opa == 'N':
                row_access('ld2', P.areg(p, t), P.ptr(p), P.rows(t))
            else:
                for l in range(P.rows(t)):
                    out.op('ld2 %s[%d], [%s], #%d' % (pair(P.areg(p, t), lane), l, P.ptr(t * L + l), size))
    # Loads of op(B), interleaved as stored: E elements per register, an odd last one alone.
    for line in range(P.b_lines):
        ptr = P.ptr(P.a_lines + line)
        for q in range(P.bc):
            if q == P.bc - 1 and P.b_len % P.E:
                out.op('ldr d%d, [%s], #%d' % (P.breg(line, q), ptr, size))
            else:
                out.op('ldr q%d, [%s], #16' % (P.breg(line, q), ptr))
    # Products: pass 1 with the real parts of A, pass 2 with the imaginary parts; in each, p, then
    # row vector, then column, the real accumulator before the imaginary one.
    for part, (s_re, s_im) in enumerate(P.signs):
        for p in range(P.k):
            for t in range(P.R):
                a = P.areg(p, t) + part
                for j in range(P.n):
                    breg, bl = P.b_operand(p, j)
                    # real accumulator: pass 1 Re b, pass 2 Im b; imaginary: pass 1 Im b, pass 2 Re b
                    for dest, sign, bpart in ((0, s_re, part), (1, s_im, 1 - part)):
                        out.op('%s v%d.%s, v%d.%s, v%d.%s[%d]' % ('fmla' if sign > 0 else 'fmls', P.acc(t, j) + dest,
                                                                   arr, a, arr, breg, lane, bl + bpart))
    def complex_scale(first, factor):
        """Results (u, v) of every (t, j) take the pair x in the registers of the accumulators
        times the factor in v`factor` (real part) and v`factor + 1`: u first-op x_re * f_re and
        v first-op x_re * f_im for all, then u -= x_im * f_im and v += x_im * f_re for all."""
        for steps in (((first, 0, 0, 0), (first, 1, 0, 1)), (('fmls', 0, 1, 1), ('fmla', 1, 1, 0))):
            for t in range(P.R):
                for j in range(P.n):
                    x, u = P.acc(t, j), P.res(t, j)
                    for ins, dest, xpart, fpart in steps:
                        out.op('%s v%d.%s, v%d.%s, v%d.%s[0]' % (ins, u + dest, arr, x + xpart, arr, factor + fpart,
                                                                  lane))

    # Scaling by alpha: the plain products of the real sums, then the fused steps of the imaginary.
    complex_scale('fmul', 0)
    out.op('b %s_check_beta' % name)
    out.label(name + '_skip_axb')
    for t in range(P.R):
        for j in range(P.n):
            out.op('movi v%d.2d, #0' % P.res(t, j))
            out.op('movi v%d.2d, #0' % (P.res(t, j) + 1))
    out.label(name + '_check_beta')
    out.op('fcmp %s2, #0.0' % lane)
    out.op('b.ne %s_multiply_c' % name)
    out.op('fcmp %s3, #0.0' % lane)
    out.op('b.eq %s_store_c' % name)

    # Update with beta: C into the registers of the accumulators, column by column.
    out.label(name + '_multiply_c')
    emit_c_pointers(out, P)
    for j in range(P.n):
        for t in range(P.R):
            row_access('ld2', P.acc(t, j), P.ptr(j), P.rows(t))
    complex_scale('fmla', 2)
    # Stores: one row vector at a time across the columns.
    out.label(name + '_store_c')
    emit_c_pointers(out, P)
    for t in range(P.R):
        for j in range(P.n):
            row_access('st2', P.res(t, j), P.ptr(j), P.rows(t))
    emit_exit(out, P, slots, frame)


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def generate_assembly(t):
    out = Emitter()
    out.lines.append('// Generated by tools/gen_atomic_kernels.py: the %s atomic kernels.' % ELEMENTS[t]['ctype'])
    out.lines.append('\t.text')
    complex_type = ELEMENTS[t]['per_vector'] != 0
    for case in cases_of(t):
        for (m, n, k) in catalogue(t, case):
            if complex_type:
                emit_complex_kernel(out, ComplexPlan(t, case, m, n, k))
            else:
                emit_real_kernel(out, RealPlan(t, case, m, n, k))
    out.lines.append('\t.section .note.GNU-stack,"",%progbits')
    return '\n'.join(out.lines) + '\n'


# ---------------------------------------------------------------------------------------------
# Dispatch. A byte table maps the pair of codes to the case; a table of the cases, indexed by case,
# m and n, holds the largest k and the position of the k = 1 kernel in layout order; the kernel
# itself comes from a table of all kernels at that position plus k - 1.
# ---------------------------------------------------------------------------------------------
ROW_WIDTH = 16  # table columns per m: n - 1 = 0 .. 15, beyond every case's largest n


def operation_of_code(t, code):
    return 'N' if code == 1 else ('C' if code == 3 and ELEMENTS[t]['per_vector'] else 'T')


def generate_dispatch():
    lines = ['// Generated by tools/gen_atomic_kernels.py: the atomic tiny-GEMM dispatch.',
             '#include <cstdint>', '', '#include "level3/gemm/gemm_atomic.h"', '']
    for t in EMITTED:
        lines.append('using %s_kernel = zintu::atomic_kernel_t<%s>;' % (t, ELEMENTS[t]['ctype']))
    lines.append('')
    lines.append('extern "C" {')
    for t in EMITTED:
        for case in cases_of(t):
            for (m, n, k) in catalogue(t, case):
                lines.append('%s_kernel %s;' % (t, kernel_name(t, case, m, n, k)))
    lines.append('}')
    lines.append('')
    lines.append('namespace zintu {')
    lines.append('')
    lines.append('namespace {')
    lines.append('// case_<t>[4*codeA + codeB]: the case of a pair of codes 0 .. 3, or the number of cases (an')
    lines.append('// empty case) when a code is none of 1, 2, 3.')
    lines.append('// rows_<t>[case][m - 1][n - 1]: the position of kernel (m, n, 1) in layout order times 256, plus')
    lines.append('// the largest k (0: no kernel).')
    lines.append('// kernels_<t>: every kernel in layout order.')
    for t in EMITTED:
        cases = cases_of(t)
        mmax = max(m for case in cases for (m, _, _) in catalogue(t, case))
        pair_case = []
        for ca in range(4):
            for cb in range(4):
                if ca == 0 or cb == 0:
                    pair_case.append(len(cases))
                else:
                    pair_case.append(cases.index(operation_of_code(t, ca) + operation_of_code(t, cb)))
        lines.append('constexpr std::uint8_t case_%s[16] = {%s};' % (t, ', '.join(map(str, pair_case))))
        lines.append('constexpr std::uint32_t rows_%s[%d][%d][%d] = {' % (t, len(cases) + 1, mmax, ROW_WIDTH))
        index = 0
        names = []
        for case in cases:
            shapes = catalogue(t, case)
            assert max(n for (_, n, _) in shapes) <= ROW_WIDTH
            entry = {}
            for (m, n, k) in shapes:
                if k == 1:
                    entry[(m, n)] = index * 256
                entry[(m, n)] += 1
                assert k < 256
                names.append(kernel_name(t, case, m, n, k))
                index += 1
            lines.append('    {  // %s' % case)
            for m in range(1, mmax + 1):
                lines.append('        {%s},' % ', '.join(str(entry.get((m, n), 0)) for n in range(1, ROW_WIDTH + 1)))
            lines.append('    },')
        lines.append('    {},  // no case')
        lines.append('};')
        lines.append('%s_kernel* const kernels_%s[%d] = {' % (t, t, len(names)))
        for name in names:
            lines.append('    &%s,' % name)
        lines.append('};')
    lines.append('}  // namespace')
    for t in EMITTED:
        mmax = max(m for case in cases_of(t) for (m, _, _) in catalogue(t, case))
        lines.append('')
        lines.append('const atomic_tables<%s> atomic_tables_%s = {%d, case_%s, &rows_%s[0][0][0], kernels_%s};'
                     % (ELEMENTS[t]['ctype'], t, mmax, t, t, t))
    lines.append('')
    lines.append('}  // namespace zintu')
    return '\n'.join(lines) + '\n'


def generate_catalogue():
    lines = ['// Generated by tools/gen_atomic_kernels.py: every atomic kernel, in layout order.',
             '// ZINTU_ATOMIC_KERNEL(letter, element type, case, m, n, k)']
    for t in EMITTED:
        for case in cases_of(t):
            for (m, n, k) in catalogue(t, case):
                lines.append('ZINTU_ATOMIC_KERNEL(%s, %s, %s, %d, %d, %d)' % (t, ELEMENTS[t]['ctype'], case, m, n, k))
    return '\n'.join(lines) + '\n'


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out-dir', required=True)
    ap.add_argument('--counts', action='store_true', help='print the kernel count of every case')
    args = ap.parse_args(argv)
    if args.counts:
        for t in ELEMENTS:
            total = 0
            for case in cases_of(t):
                c = len(catalogue(t, case))
                total += c
                print('%s %s %d' % (t, case, c))
            print('%s total %d' % (t, total))
    os.makedirs(args.out_dir, exist_ok=True)
    for t in EMITTED:
        write(os.path.join(args.out_dir, 'atomic_kernels_%s.S' % t), generate_assembly(t))
    write(os.path.join(args.out_dir, 'atomic_dispatch.cpp'), generate_dispatch())
    write(os.path.join(args.out_dir, 'atomic_catalogue.inc'), generate_catalogue())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
