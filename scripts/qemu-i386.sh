# The binfmt_misc entry that runs 32-bit Linux programs (Wine's 32-bit side
# among them) under QEMU's user mode. Sourced.
# register_qemu_i386 <binfmt_misc folder>
register_qemu_i386() {
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' >"$1/register"
}
