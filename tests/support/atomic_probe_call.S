// zintu_atomic_probe_call(kernel, gp[6], fp[4], out[21]): calls an atomic kernel with every
// callee-saved register set to a canary and reports what the registers hold after the return
// (see atomic_probe.h).
	.text
	.p2align 4
	.globl zintu_atomic_probe_call
	.type zintu_atomic_probe_call, %function
zintu_atomic_probe_call:
	// Our own frame: the caller's x19-x30 and d8-d15.
	stp x29, x30, [sp, #-160]!
	mov x29, sp
	stp x19, x20, [sp, #16]
	stp x21, x22, [sp, #32]
	stp x23, x24, [sp, #48]
	stp x25, x26, [sp, #64]
	stp x27, x28, [sp, #80]
	stp d8, d9, [sp, #96]
	stp d10, d11, [sp, #112]
	stp d12, d13, [sp, #128]
	stp d14, d15, [sp, #144]
	// The report's address and the stack pointer, where a damaged sp cannot lose them.
	adrp x9, probe_state
	add x9, x9, :lo12:probe_state
	str x3, [x9]
	mov x10, sp
	str x10, [x9, #8]
	mov x16, x0
	// Every vector register all-ones (a NaN in each lane), then the factors' 64 bits in lane 0
	// of v0 to v3, then the canaries of d8-d15, x19-x29 and the junk in x6-x15, x17, x18.
	.irp v, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
	movi v\v\().2d, #0xffffffffffffffff
	.endr
	ldr x9, [x2]
	ins v0.d[0], x9
	ldr x9, [x2, #8]
	ins v1.d[0], x9
	ldr x9, [x2, #16]
	ins v2.d[0], x9
	ldr x9, [x2, #24]
	ins v3.d[0], x9
	.irp d, 8,9,10,11,12,13,14,15
	mov x9, #(0x800 + \d)
	movk x9, #0xd00d, lsl #48
	fmov d\d, x9
	.endr
	.irp x, 6,7,8,9,10,11,12,13,14,15,17,18
	mov x\x, #-1
	.endr
	.irp x, 19,20,21,22,23,24,25,26,27,28,29
	mov x\x, #(0x1900 + \x)
	movk x\x, #0xc0de, lsl #48
	.endr
	ldp x4, x5, [x1, #32]
	ldp x2, x3, [x1, #16]
	ldp x0, x1, [x1]
	blr x16
1:	// Report x19-x29, the link register's distance from here, d8-d15 and the change of sp.
	adrp x9, probe_state
	add x9, x9, :lo12:probe_state
	ldr x10, [x9]
	ldr x11, [x9, #8]
	mov x12, sp
	sub x12, x12, x11
	mov sp, x11
	stp x19, x20, [x10, #0]
	stp x21, x22, [x10, #16]
	stp x23, x24, [x10, #32]
	stp x25, x26, [x10, #48]
	stp x27, x28, [x10, #64]
	str x29, [x10, #80]
	adr x13, 1b
	sub x13, x30, x13
	str x13, [x10, #88]
	stp d8, d9, [x10, #96]
	stp d10, d11, [x10, #112]
	stp d12, d13, [x10, #128]
	stp d14, d15, [x10, #144]
	str x12, [x10, #160]
	// The caller's registers back.
	ldp x19, x20, [sp, #16]
	ldp x21, x22, [sp, #32]
	ldp x23, x24, [sp, #48]
	ldp x25, x26, [sp, #64]
	ldp x27, x28, [sp, #80]
	ldp d8, d9, [sp, #96]
	ldp d10, d11, [sp, #112]
	ldp d12, d13, [sp, #128]
	ldp d14, d15, [sp, #144]
	ldp x29, x30, [sp], #160
	ret
	.size zintu_atomic_probe_call, .-zintu_atomic_probe_call

	.bss
	.p2align 3
probe_state:
	.zero 16

	.section .note.GNU-stack,"",%progbits
