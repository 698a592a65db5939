// Calls an atomic kernel with every callee-saved register set to a canary and reports what the
// registers hold after the return (see atomic_probe.h).
	.text
	.p2align 4
	.globl zintu_atomic_probe_call
	.type zintu_atomic_probe_call, %function
zintu_atomic_probe_call:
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
	adrp x9, probe_state
	add x9, x9, :lo12:probe_state
	str x3, [x9]
	mov x10, sp
	str x10, [x9, #8]
	mov x16, x0
	movi v0.2d, #0xffffffffffffffff
	movi v1.2d, #0xffffffffffffffff
	movi v2.2d, #0xffffffffffffffff
	movi v3.2d, #0xffffffffffffffff
	movi v4.2d, #0xffffffffffffffff
	movi v5.2d, #0xffffffffffffffff
	movi v6.2d, #0xffffffffffffffff
	movi v7.2d, #0xffffffffffffffff
	movi v8.2d, #0xffffffffffffffff
	movi v9.2d, #0xffffffffffffffff
	movi v10.2d, #0xffffffffffffffff
	movi v11.2d, #0xffffffffffffffff
	movi v12.2d, #0xffffffffffffffff
	movi v13.2d, #0xffffffffffffffff
	movi v14.2d, #0xffffffffffffffff
	movi v15.2d, #0xffffffffffffffff
	movi v16.2d, #0xffffffffffffffff
	movi v17.2d, #0xffffffffffffffff
	movi v18.2d, #0xffffffffffffffff
	movi v19.2d, #0xffffffffffffffff
	movi v20.2d, #0xffffffffffffffff
	movi v21.2d, #0xffffffffffffffff
	movi v22.2d, #0xffffffffffffffff
	movi v23.2d, #0xffffffffffffffff
	movi v24.2d, #0xffffffffffffffff
	movi v25.2d, #0xffffffffffffffff
	movi v26.2d, #0xffffffffffffffff
	movi v27.2d, #0xffffffffffffffff
	movi v28.2d, #0xffffffffffffffff
	movi v29.2d, #0xffffffffffffffff
	movi v30.2d, #0xffffffffffffffff
	movi v31.2d, #0xffffffffffffffff
	ldr x9, [x2]
	ins v0.d[0], x9
	ldr x9, [x2, #8]
	ins v1.d[0], x9
	mov x9, #0x808
	movk x9, #0xd00d, lsl #48
	fmov d8, x9
	mov x9, #0x809
	movk x9, #0xd00d, lsl #48
	fmov d9, x9
	mov x9, #0x80a
	movk x9, #0xd00d, lsl #48
	fmov d10, x9
	mov x9, #0x80b
	movk x9, #0xd00d, lsl #48
	fmov d11, x9
	mov x9, #0x80c
	movk x9, #0xd00d, lsl #48
	fmov d12, x9
	mov x9, #0x80d
	movk x9, #0xd00d, lsl #48
	fmov d13, x9
	mov x9, #0x80e
	movk x9, #0xd00d, lsl #48
	fmov d14, x9
	mov x9, #0x80f
	movk x9, #0xd00d, lsl #48
	fmov d15, x9
	mov x6, #-1
	mov x7, #-1
	mov x8, #-1
	mov x9, #-1
	mov x10, #-1
	mov x11, #-1
	mov x12, #-1
	mov x13, #-1
	mov x14, #-1
	mov x15, #-1
	mov x17, #-1
	mov x18, #-1
	mov x19, #0x1913
	movk x19, #0xc0de, lsl #48
	mov x20, #0x1914
	movk x20, #0xc0de, lsl #48
	mov x21, #0x1915
	movk x21, #0xc0de, lsl #48
	mov x22, #0x1916
	movk x22, #0xc0de, lsl #48
	mov x23, #0x1917
	movk x23, #0xc0de, lsl #48
	mov x24, #0x1918
	movk x24, #0xc0de, lsl #48
	mov x25, #0x1919
	movk x25, #0xc0de, lsl #48
	mov x26, #0x191a
	movk x26, #0xc0de, lsl #48
	mov x27, #0x191b
	movk x27, #0xc0de, lsl #48
	mov x28, #0x191c
	movk x28, #0xc0de, lsl #48
	mov x29, #0x191d
	movk x29, #0xc0de, lsl #48
	ldp x4, x5, [x1, #32]
	ldp x2, x3, [x1, #16]
	ldp x0, x1, [x1]
	blr x16
1:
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
