package { public final class int { public function int(value:* = undefined) {} } }
